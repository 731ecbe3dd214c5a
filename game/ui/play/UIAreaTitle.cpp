/*
 * run switches the entity off and on, which makes onEnable start coAnimation afresh, and then
 * writes the name of the area. The routine fades and scales the banner in, holds it, fades it out
 * and ends by switching the entity off.
 */
#include "game/ui/play/UIAreaTitle.h"

#include "engine/core/Entity.h"
#include "engine/tween/Tween.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/world/map/MapManager.h"

void UIAreaTitle::awake() {
    TLib::Console::assertion(static_cast<bool>(m_text), "m_text is null");
    TLib::Console::assertion(static_cast<bool>(m_rectTransform), "m_rectTransform is null");
}

void UIAreaTitle::onEnable() { startRoutine(coAnimation()); }

void UIAreaTitle::run(eAreaType type) {
    // Off and on again: the animation starts over.
    entity()->setActive(false);
    // This starts the routine through onEnable. The text is set further down in the same call,
    // while the banner is still at the beginning of its fade.
    entity()->setActive(true);
    switch (type) {
        case eAreaType::Land:
            TextExtension::setText(m_text.get(), StringHelper::get(eString::Land));
            break;
        case eAreaType::Sea: {
            // Without a map manager the id is 0. If the table has no row for the id, the banner
            // keeps its earlier text.
            const int mapId = MapManager::isInstantiated() ? MapManager::instance()->curMapId() : 0;
            const MapRow* row = GameTableManager::instance()->findRow<MapRow>(eTable::Map, mapId);
            if (row) TextExtension::setText(m_text.get(), StringHelper::get(row->mapNameId));
            break;
        }
        case eAreaType::FishFarm:
            TextExtension::setText(m_text.get(), StringHelper::get(eString::FishFarm));
            break;
    }
}

void UIAreaTitle::setActive(bool active) {
    if (entity()->activeSelf() != active) entity()->setActive(active);
}

void UIAreaTitle::onEnd() { setActive(false); }

engine::Routine UIAreaTitle::coAnimation() {
    // Unscaled: the banner keeps moving while a window stops game time.
    auto* group = entity()->getOrAddComponent<engine::ui::CanvasGroup>();
    // The banner lies over the HUD and must let touches pass through to it, even while fully
    // visible.
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    // Tweens of an interrupted run are killed before the start values are set, or they would go on
    // pulling the alpha and the scale.
    engine::tween::Tweens::kill(group);
    group->setAlpha(0);
    engine::tween::fade(group, 1.f, kInTime)->setEase(engine::tween::Ease::OutQuad)->setUnscaled();
    if (engine::ui::RectTransform* rect = m_rectTransform.get()) {
        engine::tween::Tweens::kill(rect);
        rect->setLocalScale({0.8f, 0.8f, 1});
        engine::tween::scale(rect, {1, 1, 1}, kInTime)->setEase(engine::tween::Ease::OutBack)->setUnscaled();
    }
    // The tweens run alongside this wait, so it covers both the way in and the hold: 0.35 + 1.6 =
    // 1.95 seconds. With the 0.45 of the fade out, a run lasts 2.4 seconds of real time.
    co_await engine::waitRealSeconds(kInTime + kHoldTime);
    engine::tween::fade(group, 0.f, kOutTime)->setEase(engine::tween::Ease::Linear)->setUnscaled();
    co_await engine::waitRealSeconds(kOutTime);
    onEnd();
}
