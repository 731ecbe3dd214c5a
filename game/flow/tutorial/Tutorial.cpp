/*
 * Carries one tutorial step through its life. initialize takes the row and waits out the open
 * delay, begin fades the step in, close fades it out, waits again and hands the step to the close
 * callback, through which TutorialManager disposes of it and starts the next. The delays count
 * real seconds, because the step itself may have stopped game time. m_isDelay and m_isTweening
 * tell which phase is under way. The base calls neither complete nor close, so the step kind
 * decides when the player is done.
 */
#include "game/flow/tutorial/Tutorial.h"

#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eSprite.h"
#include "game/data/save/DBHelper.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/helper/TweenHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgYesNoImageMessageWindow.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/base/eWindow.h"
#include "game/ui/play/UIPlayBottom.h"
#include "game/ui/play/UIPlayTop.h"
#include "game/ui/play/UIPlayWindow.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/vibration/VibrationManager.h"

namespace {

constexpr int kSkipAllQuestion = 2522;
constexpr float kMainUIFadeTime = 0.5f;

bool timeStopped() { return engine::Time::timeScale() <= 0.f; }

// Gives null unless the interface manager exists and the play window is open, so the hooks below
// do nothing outside the play screen.
UIPlayWindow* openPlayWindow() {
    if (!GameUIManager::isInstantiated()) return nullptr;
    GameUIManager* ui = GameUIManager::instance();
    if (!ui->isOpenedByPath(eWindow::PlayWindow)) return nullptr;
    return ui->getWindowByPath<UIPlayWindow>(eWindow::PlayWindow);
}

}  // namespace

void Tutorial::awake() {
    TLib::Console::assertion(static_cast<bool>(m_blockCircle), "m_blockCircle is null");
    TLib::Console::assertion(static_cast<bool>(m_canvasGroup), "m_canvasGroup is null");
}

void Tutorial::initialize(const TutorialCreateData& createData) {
    m_tutorialRow = createData.tutorialRow;
    m_closeCallback = createData.closeCallback;
    if (m_objSkip) m_objSkip->setActive(m_tutorialRow->useSkip);
    // Read before the hold below, or the step's own stop would count as an earlier one.
    if (timeStopped()) m_isPrevTimeStop = true;
    if (m_tutorialRow->useTimeStop) m_timeStop.hold();
    startRoutine(coOpenDelay(m_tutorialRow->openDelayTime));
}

engine::Routine Tutorial::coOpenDelay(float seconds) {
    // Hidden during the delay; the fade in begin() starts from the same 0.
    setCanvasAlpha(0.f);
    m_isDelay = true;
    co_await engine::waitRealSeconds(seconds);
    m_isDelay = false;
    begin();
}

void Tutorial::begin() {
    // Set before the fade starts, so that its end callback is what clears it. The Ref covers a
    // step destroyed in mid-fade.
    m_isTweening = true;
    TweenHelper::fadeCanvasGroup(m_canvasGroup.get(), 0.f, 1.f, fadeOpenTime(), true, TweenHelper::Ease::Linear,
                                 nullptr, [self = engine::Ref<Tutorial>(this)] {
                                     if (self) self->m_isTweening = false;
                                 });
}

// Fades from full alpha, over 0 seconds without a row. The close delay, and with it the callback,
// follows only when both a callback and a row are set.
void Tutorial::close() {
    m_isTweening = true;
    const float duration = m_tutorialRow ? m_tutorialRow->fadeCloseTime : 0.f;
    TweenHelper::fadeCanvasGroup(m_canvasGroup.get(), 1.f, 0.f, duration, true, TweenHelper::Ease::Linear, nullptr,
                                 [self = engine::Ref<Tutorial>(this)] {
                                     Tutorial* t = self.get();
                                     if (!t) return;
                                     t->m_isTweening = false;
                                     if (t->m_closeCallback && t->m_tutorialRow)
                                         t->startRoutine(t->coCloseDelay(t->m_tutorialRow->closeDelayTime));
                                 });
}

engine::Routine Tutorial::coCloseDelay(float seconds) {
    m_isDelay = true;
    co_await engine::waitRealSeconds(seconds);
    m_isDelay = false;
    // Only this step's own stop goes: one held by a window, the pause or
    // another step keeps game time stopped.
    m_timeStop.release();
    // The callback may destroy this step along with its members, so a local copy is called. The
    // stop is released first, so the next step does not start under this one's.
    auto callback = m_closeCallback;
    callback(this);
}

// Works once: the flag is set before the event runs, so a hook that disposes again returns at
// once. Hooks run while the entity still exists.
void Tutorial::Dispose(bool disposing) {
    if (!disposing || m_disposed) return;
    m_disposed = true;
    m_disposeEvent.invoke();
    engine::destroy(entity());
}

// Without a database the completion is not saved but still logged; row 7 logs
// "EventTutorialComplete_Id_7".
void Tutorial::complete() {
    if (!m_tutorialRow) return;
    if (auto* db = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial)) db->complete(m_tutorialRow->id);
    FirebaseAnalytics::logEvent("EventTutorialComplete_Id_" + std::to_string(m_tutorialRow->id));
}

void Tutorial::setCanvasAlpha(float alpha) {
    if (m_canvasGroup) m_canvasGroup->setAlpha(alpha);
}

// Runs the dispose hooks without destroying the step or marking it disposed, so a later Dispose
// runs them again.
void Tutorial::forceDisposeEvent() { m_disposeEvent.invoke(); }

void Tutorial::onSkipAll() {
    // A stop of its own, so that answering the question leaves the row's stop in place.
    m_skipTimeStop.hold();
    setCanvasAlpha(0.f);
    m_isOpenSkipWindow = true;
    engine::Ref<Tutorial> self(this);
    auto restore = [self] {
        if (Tutorial* t = self.get()) {
            t->m_skipTimeStop.release();
            t->setCanvasAlpha(1.f);
            t->m_isOpenSkipWindow = false;
        }
    };
    // skipAll comes before Dispose because it logs the current step's id, which Dispose clears. If
    // the step has gone meanwhile, the skip still goes ahead.
    auto yes = [self, restore] {
        if (Tutorial* t = self.get()) t->m_isSkipping = true;
        restore();
        TutorialManager::instance()->skipAll();
        TutorialManager::instance()->Dispose();
    };
    GameMsgManager::instance()->addMsg(std::make_shared<MsgYesNoImageMessageWindow>(
        eSprite::IconWarning, StringHelper::get(kSkipAllQuestion), yes, restore, restore, false, false, 0, 0.f));
    VibrationManager::triggerWarning();
}

void Tutorial::onEventCloseWindow() {
    if (!GameUIManager::isInstantiated()) return;
    if (GameUIManager::instance()->getLastWindow<UIGameWindow>()) GameUIManager::instance()->closeLastWindow();
}

void Tutorial::onEventActiveFishingButton() {
    UIPlayWindow* window = openPlayWindow();
    if (!window || !window->uiPlayBottom()) return;
    if (UIPlayFishingButton* button = window->uiPlayBottom()->uiPlayFishingButton()) button->setActive(true);
}

void Tutorial::onEventActiveMainUI() {
    UIPlayWindow* window = openPlayWindow();
    if (!window) return;
    // Each bar is checked by itself, so a missing one does not keep the other from appearing.
    if (UIPlayBottom* bottom = window->uiPlayBottom()) bottom->setActivePanel(true, true, kMainUIFadeTime);
    if (UIPlayTop* top = window->uiPlayTop()) top->setActivePanel(true, true, kMainUIFadeTime);
}

void Tutorial::onEventActiveGoButton() {
    UIPlayWindow* window = openPlayWindow();
    if (!window || !window->uiPlayBottom()) return;
    if (engine::Entity* go = window->uiPlayBottom()->objGoButton()) go->setActive(true);
}

void Tutorial::onOpenFishFarmTipWindow() {
    WindowHelper::openFishFarmTipWindow(std::make_shared<UIGameWindowCreateData>());
}
