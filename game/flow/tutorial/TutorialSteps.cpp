/*
 * Carries a tutorial step from its setup to its end. Callbacks are hooked up in initialize, begin
 * starts the ring, the timers or the per-frame polling, and the player's action or a timer then
 * ends the step with complete followed by close. Interface targets are looked up by the row's tag
 * name through the tutorial manager, and a step that borrows a button's canvas or holds game time
 * gives it back before closing. Timed waits and tweens run on real time, so a stopped game clock
 * does not hold them up.
 */
#include "game/flow/tutorial/TutorialSteps.h"

#include <memory>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "framework/core/graphics/UIHelper.h"
#include "game/data/keys/ePool.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgRefreshMoveEnd.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/data/keys/eScene.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/UIWindowBlock.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/ui/play/UITouchPanel.h"
#include "game/world/effect/Effects.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/land/LandBuildings.h"
#include "game/world/map/LandFieldMap.h"
#include "game/world/map/MapManager.h"
#include "game/world/rig/Player.h"

namespace {

// Null while the scene manager does not exist yet; callers test the result before using it.
PlayScene* playScene() {
    if (!GameSceneManager::isInstantiated()) return nullptr;
    return GameSceneManager::instance()->tryGetCurrentScene<PlayScene>(eScene::Play);
}

// A missing row searches under the empty tag. The assertion reports the tag that found nothing,
// but the null still goes back, so callers must handle it.
TutorialTagListener* findListener(const TutorialRow* row) {
    const std::string tag = row ? row->tagName : std::string();
    TutorialTagListener* listener = TutorialManager::instance()->getTagListener(tag);
    TLib::Console::assertion(listener != nullptr, tag);
    return listener;
}

}  // namespace

// Without a circle or a target this returns at once and onEnd is not called.
void drawHighlightCircle(engine::ui::RectTransform* circle, TutorialTagListener* listener, float duration,
                         std::function<void()> onEnd) {
    engine::ui::RectTransform* target =
        listener ? listener->entity()->transformAs<engine::ui::RectTransform>() : nullptr;
    if (!circle || !target) return;
    const engine::Rect r = target->rect();
    // The ring is built as a unit square, so its scale is its size: a 200 by 80 target gives 600
    // by 240 at the start and 300 by 120 at the end.
    circle->setLocalScale({r.width * 3, r.height * 3, 1});
    auto tween = engine::tween::scale(circle, {r.width * 1.5f, r.height * 1.5f, 1}, duration);
    tween->setEase(engine::tween::Ease::OutQuad)->setUnscaled(true);
    if (onEnd) tween->onComplete(std::move(onEnd));
    // The centre of the target, whatever its pivot.
    engine::Vector3 corners[4];
    // Corners 0 and 2 lie opposite each other, so half their sum is the middle: (100, 40) and
    // (300, 120) give (200, 80). This is set once; the ring does not follow a target that moves
    // later.
    target->getWorldCorners(corners);
    circle->setPosition((corners[0] + corners[2]) * 0.5f);
}

// --- tap -------------------------------------------------------------------

void TapTutorial::awake() {
    Tutorial::awake();
    TLib::Console::assertion(static_cast<bool>(m_textDesc), "m_textDesc is null");
    TLib::Console::assertion(static_cast<bool>(m_block), "m_block is null");
}

void TapTutorial::initialize(const TutorialCreateData& createData) {
    Tutorial::initialize(createData);
    const int descId = m_tutorialRow->descId;
    // A descId of zero or less skips the lookup and empties the box.
    if (m_textDesc) TextExtension::setText(m_textDesc.get(), descId > 0 ? StringHelper::get(descId) : std::string());
    if (m_block)
        m_block->setOnClick([self = engine::Ref<TapTutorial>(this)] {
            if (self) self->onClick();
        });
}

void TapTutorial::begin() {
    Tutorial::begin();
    startRoutine(coTapDelay());
}

// Presses count only after 0.3 real seconds, so one made as the step appears does not dismiss it.
// The back key is polled only once the flag is set, since onClick would refuse it earlier.
engine::Routine TapTutorial::coTapDelay() {
    co_await engine::waitRealSeconds(kTapDelay);
    m_isDoneTapDelay = true;
    startRoutine(coBackKey());
}

engine::Routine TapTutorial::coBackKey() {
    while (true) {
        // While the skip window is open the back key does not count as a tap on the step.
        if (engine::ui::Input::backKeyDown() && !m_isOpenSkipWindow) {
            onClick();
            co_return;
        }
        co_await engine::nextFrame();
    }
}

void TapTutorial::onClick() {
    if (!m_isDoneTapDelay) return;
    if (m_isTweening && m_isDelay) return;
    // Cleared before anything else happens, so a second tap or a back key during closing stops at
    // the first test above.
    m_isDoneTapDelay = false;
    // The effect is decoration: without the pool manager, the pool or a free instance the step
    // still ends.
    if (GamePoolManager::isInstantiated() && GamePoolManager::instance()->existPool(ePool::TapEffect))
        if (auto* effect = GamePoolManager::instance()->pop<UICommonEffect>(ePool::TapEffect)) {
            engine::ui::Canvas* canvas =
                GameUIManager::isInstantiated() ? GameUIManager::instance()->getCanvas() : nullptr;
            effect->initialize(TLib::UIHelper::mouseToScreenSpacePosition(canvas), {0, 0, 0}, {1, 1, 1});
        }
    // The event fires between completing and closing, so subscribers, such as those that bring in
    // the main interface, run before the step closes.
    complete();
    m_tapEvent.invoke();
    close();
}

void TapTutorial::Dispose(bool disposing) {
    if (disposing) Tutorial::Dispose(disposing);
}

void TapFocusTutorial::begin() {
    TapTutorial::begin();
    m_listener = findListener(tutorialRow());
    // No end callback is needed, because the tap ends this step whether or not the ring has
    // settled.
    drawHighlightCircle(blockCircle(), m_listener.get(), fadeOpenTime(), nullptr);
}

// --- click -----------------------------------------------------------------

void ClickTutorial::initialize(const TutorialCreateData& createData) {
    Tutorial::initialize(createData);
    m_listener = findListener(tutorialRow());
    // The first button found wins; objects that are gone or carry no button are passed over.
    if (TutorialTagListener* listener = m_listener.get())
        for (const auto& obj : listener->tutorialObjects())
            if (engine::Entity* e = obj.get())
                if (auto* b = e->getComponent<engine::ui::Button>()) {
                    m_button = b;
                    break;
                }
    engine::ui::Button* button = m_button.get();
    TLib::Console::assertion(button != nullptr, "no button on the target of {0}", tutorialRow()->tagName);
    // With no button nothing is borrowed: the click id stays 0 and the canvas reference empty,
    // which the cleanup reads as nothing to undo.
    if (!button) return;
    engine::Entity* target = button->entity();
    engine::ui::Canvas* canvas = target->getComponent<engine::ui::Canvas>();
    // Noted before a canvas is added, because restoreButtonCanvas destroys an added canvas but
    // only resets one that was already there.
    m_addedCanvas = canvas == nullptr;
    if (!canvas) canvas = target->addComponent<engine::ui::Canvas>();
    m_prevOverrideSorting = canvas->overrideSorting();
    m_prevSortingOrder = canvas->sortingOrder();
    m_buttonCanvas = canvas;
    m_clickId = button->onClick([self = engine::Ref<ClickTutorial>(this)] {
        if (self) self->onClick();
    });
}

void ClickTutorial::begin() {
    Tutorial::begin();
    // The button is raised only when the ring settles. The step may be gone by then, so the
    // callback tests its reference first.
    drawHighlightCircle(blockCircle(), m_listener.get(), fadeOpenTime(), [self = engine::Ref<ClickTutorial>(this)] {
        ClickTutorial* t = self.get();
        if (!t) return;
        // The button now draws and takes presses above the step.
        if (engine::ui::Canvas* canvas = t->m_buttonCanvas.get()) {
            canvas->setOverrideSorting(true);
            canvas->setSortingOrder(1);
        }
        t->m_isButtonRaised = true;
        if (t->m_objBlock) t->m_objBlock->setActive(false);
    });
}

void ClickTutorial::onClick() {
    // Runs beside the button's own handlers: the press also does what the button does.
    complete();
    if (engine::ui::Button* button = m_button.get()) button->clicked().unsubscribe(m_clickId);
    // Zero marks the handler as removed, so Dispose does not unsubscribe it again.
    m_clickId = 0;
    restoreButtonCanvas();
    if (m_objBlock) m_objBlock->setActive(true);
    close();
}

// Runs from onClick and again from Dispose. The reference is cleared first, so the second call
// finds no canvas and changes nothing.
void ClickTutorial::restoreButtonCanvas() {
    engine::ui::Canvas* canvas = m_buttonCanvas.get();
    m_buttonCanvas = nullptr;
    m_isButtonRaised = false;
    if (!canvas) return;
    if (m_addedCanvas) {
        engine::destroy(canvas);
        return;
    }
    canvas->setOverrideSorting(m_prevOverrideSorting);
    canvas->setSortingOrder(m_prevSortingOrder);
}

// Gives the button back when the step is disposed without a press.
void ClickTutorial::Dispose(bool disposing) {
    if (disposing) {
        if (engine::ui::Button* button = m_button.get(); button && m_clickId) button->clicked().unsubscribe(m_clickId);
        m_clickId = 0;
        restoreButtonCanvas();
    }
    Tutorial::Dispose(disposing);
}

// --- building click ----------------------------------------------------------

float ClickLandBuildingTutorial::targetX() const {
    // A missing map, building or anchor also gives 0, so the camera then moves to x 0.
    LandFieldMap* map = MapManager::isInstantiated() ? MapManager::instance()->landFieldMap() : nullptr;
    if (!map) return 0.f;
    engine::Transform* anchor = nullptr;
    switch (m_buildingType) {
        case eBuildingType::House: anchor = map->house() ? map->house()->buttonDummy() : nullptr; break;
        case eBuildingType::Farm: anchor = map->farm() ? map->farm()->buttonDummy() : nullptr; break;
        case eBuildingType::Marina: anchor = map->marina() ? map->marina()->buttonDummy() : nullptr; break;
        default: return 0.f;
    }
    return anchor ? anchor->position().x : 0.f;
}

void ClickLandBuildingTutorial::begin() {
    PlayScene* play = playScene();
    TLib::Console::assertion(play != nullptr, "the building click step runs in the play scene");
    engine::Transform* dummy = play ? play->landCameraDummy() : nullptr;
    // With no camera dummy there is nothing to move, so the plain click step starts at once.
    if (!dummy) {
        ClickTutorial::begin();
        return;
    }
    // On real time: a step whose row stops game time must still move the camera.
    engine::Vector3 end = dummy->position();
    // Only x changes: from (-3, 5, -10) with an anchor at x 12 the camera ends at (12, 5, -10).
    end.x = targetX();
    auto tween = engine::tween::move(dummy, end, kCameraMoveTime);
    tween->setEase(engine::tween::Ease::InOutQuad)->setUnscaled(true);
    tween->onComplete([self = engine::Ref<ClickLandBuildingTutorial>(this)] {
        if (self) self->startRoutine(self->coWaitThenBegin());
    });
}

// The base begin places the ring once, so it must wait until the camera has stopped. The ring
// starts about 1.5 real seconds after begin: 1 for the move and 0.5 here.
engine::Routine ClickLandBuildingTutorial::coWaitThenBegin() {
    co_await engine::waitRealSeconds(kWaitAfterMove);
    ClickTutorial::begin();
}

// --- move ------------------------------------------------------------------

void MoveTutorial::awake() {
    Tutorial::awake();
    TLib::Console::assertion(static_cast<bool>(m_objLeft), "m_objLeft is null");
    TLib::Console::assertion(static_cast<bool>(m_objRight), "m_objRight is null");
}

void MoveTutorial::begin() {
    Tutorial::begin();
    startRoutine(coMove());
}

engine::Routine MoveTutorial::coMove() {
    PlayScene* play = playScene();
    if (!play || !play->fishingMgr() || !play->fishingMgr()->player()) co_return;
    // Held as a reference so that the loop ends if the player is destroyed between frames.
    engine::Ref<Player> player(play->fishingMgr()->player());
    UIPlayWindow* window = GameUIManager::instance()->getWindowByPath<UIPlayWindow>(UIPlayWindow::kPath);
    engine::Ref<UITouchPanel> panel(window ? window->uiMoveTouchPanel() : nullptr);
    // Called every frame, so setActive is reached only when the state really changes.
    auto show = [](const engine::Ref<engine::Entity>& e, bool on) {
        if (e && e->activeSelf() != on) e->setActive(on);
    };
    while (player) {
        // The boat moves the rig's root, not the player's own transform.
        const float x = player->position().x;
        // Tested before the arrows: at x 1.9 the loop goes on, at 2.0 or beyond the step ends and
        // no arrow is updated.
        if (x >= kTargetX) {
            if (panel) panel->reset();
            GameMsgManager::instance()->addMsg(std::make_shared<MsgRefreshMoveEnd>());
            complete();
            close();
            co_return;
        }
        // An exact comparison: x 0 takes this branch, while 0.01 already falls through to the
        // later ones.
        if (x == 0.f) {
            show(m_objLeft, false);
            show(m_objRight, true);
        } else if (x == player->boatMoveEndPosX()) {
            show(m_objRight, false);
        } else {
            show(m_objRight, true);
        }
        co_await engine::nextFrame();
    }
}

// --- observe map -------------------------------------------------------------

void ObserveMapTutorial::begin() {
    Tutorial::begin();
    startRoutine(coWait());
}

engine::Routine ObserveMapTutorial::coWait() {
    PlayScene* play = playScene();
    if (!play || !play->fishingMgr() || !play->fishingMgr()->player()) co_return;
    // Waits frame by frame while the acceleration is above 0.35: 0.5 waits, 0.35 goes on. If the
    // player disappears meanwhile, the map window is not opened.
    engine::Ref<Player> player(play->fishingMgr()->player());
    while (player && static_cast<double>(player->acceleration()) > kSlowAcceleration) co_await engine::nextFrame();
    if (!player) co_return;
    // The step ends in the callback handed to the window, not when the window opens.
    WindowHelper::openObserveMapWindow([self = engine::Ref<ObserveMapTutorial>(this)] {
        if (ObserveMapTutorial* t = self.get()) {
            t->complete();
            t->close();
        }
    });
}

// --- popup -----------------------------------------------------------------

void PopupTutorial::onClick() {
    // Completed before closing, as in the other steps, because closing lets the manager run the
    // next of the chain.
    complete();
    close();
}

// --- reeling ---------------------------------------------------------------

void ReelingTutorial::awake() {
    Tutorial::awake();
    TLib::Console::assertion(static_cast<bool>(m_btnOk), "m_btnOk is null");
    TLib::Console::assertion(static_cast<bool>(m_objSkeleton), "m_objSkeleton is null");
}

void ReelingTutorial::initialize(const TutorialCreateData& createData) {
    Tutorial::initialize(createData);
    // Game time is held from here, before begin, until the first trigger reaches onClick.
    m_reelingTimeStop.hold();
    if (m_btnOk) m_btnOk->entity()->setActive(true);
}

void ReelingTutorial::begin() {
    Tutorial::begin();
    // The handle is kept so that the OK button or a pause can stop the timer.
    m_coAutoClose = startRoutine(coAutoClose());
}

engine::Routine ReelingTutorial::coAutoClose() {
    co_await engine::waitRealSeconds(kAutoCloseTime);
    // Cleared before onClick, which would otherwise stop the very routine it is being called from.
    m_coAutoClose.reset();
    onClick();
}

void ReelingTutorial::onClick() {
    if (m_isClicked) return;
    m_isClicked = true;
    if (m_coAutoClose) stopRoutine(m_coAutoClose);
    m_coAutoClose.reset();
    // Released before close, so the next step of the chain does not start under this hold.
    m_reelingTimeStop.release();
    if (m_objSkeleton) m_objSkeleton->setActive(false);
    complete();
    close();
}

void ReelingTutorial::onApplicationPause(bool paused) {
    // The pause window stops the game; the timer must not set it going under the window.
    if (!paused || !m_coAutoClose) return;
    // The timer is not started again on resume, so after a pause the step waits for the OK button.
    stopRoutine(m_coAutoClose);
    m_coAutoClose.reset();
}
