/*
 * Switches the island's cell between its two panels according to the play scene's state. Both
 * onEnable and an outside initialize end in refresh, which reads that state anew, while a click
 * uses it to decide whether to ask for the trip home.
 */
#include "game/ui/map/UIMapLandLayoutGroupItem.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/SceneHelper.h"

namespace {
void show(const engine::Ref<engine::Entity>& e, bool active) {
    if (e && e->activeSelf() != active) e->setActive(active);
}
PlayStateMachine::eCase playState() {
    PlayScene* play = MsgTargets::playSceneByName();
    // Without a play scene the answer is Init: refresh then leaves the panels alone, and onClick,
    // seeing no Land, still calls the move helper.
    return play ? play->getCurStateCase() : PlayStateMachine::eCase::Init;
}
}  // namespace

void UIMapLandLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_objMovePanel), "m_objMovePanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objCurPanel), "m_objCurPanel is null");
}

void UIMapLandLayoutGroupItem::onEnable() { initialize(nullptr); }

void UIMapLandLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    // onEnable passes null, so the base is given only real create data.
    if (createData) TLib::UILayoutGroupItem::initialize(createData);
    refresh();
}

void UIMapLandLayoutGroupItem::refresh() {
    switch (playState()) {
        case PlayStateMachine::eCase::Fishing:
            show(m_objCurPanel, false);
            show(m_objMovePanel, true);
            break;
        case PlayStateMachine::eCase::Land:
            show(m_objCurPanel, true);
            show(m_objMovePanel, false);
            break;
        default: break;  // on the way somewhere: as it was
    }
}

void UIMapLandLayoutGroupItem::onClick() {
    TLib::UILayoutGroupItem::onClick();
    if (playState() != PlayStateMachine::eCase::Land) SceneHelper::moveLandMapByPlayScene();
}
