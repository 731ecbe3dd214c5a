#include "game/ui/pause/UIPauseWindow.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/tween/Tween.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eString.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/msg/MsgUISetActiveByFishingPanel.h"
#include "game/flow/msg/MsgUISetActiveMainPanel.h"
#include "game/flow/scene/PlayScene.h"
#include "game/world/rig/Player.h"

namespace {
constexpr float kStep = 1.f;

template <class M, class... A>
void send(A... args) {
    if (GameMsgManager* m = GameMsgManager::instance()) m->addMsg(std::make_shared<M>(args...));
}

// Whether the player is in the middle of a cast, where the HUD keeps its
// fishing panels off (the menus hidden, the chest icons dimmed).
bool midCast() {
    PlayScene* play = MsgTargets::playSceneByName();
    FishingManager* fishing = play ? play->fishingMgr() : nullptr;
    Player* player = fishing ? fishing->player() : nullptr;
    if (!player) return false;
    using FE = FishingStateMachine::eCase;
    const FE s = player->getCurStateCase();
    return s == FE::ControlPower || s == FE::Casting || s == FE::Reeling;
}
}  // namespace

void UIPauseWindow::awake() {
    UIGameWindow::awake();
    if (m_text) m_rectText = m_text->rectTransform();
    TLib::Console::assertion(static_cast<bool>(m_rectText), "m_rectText is null");
}

void UIPauseWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    killTweens();
    m_isRunCountDown = false;
    m_count = m_defaultCount;
    if (m_text) {
        m_text->setColor({1, 1, 1, 1});
        TextExtension::setText(m_text.get(), StringHelper::get(eString::Pause));
    }
    if (m_rectText) m_rectText->setLocalScale({1, 1, 1});
}

void UIPauseWindow::killTweens() {
    if (m_text) engine::tween::Tweens::kill(m_text.get());
    if (m_rectText) engine::tween::Tweens::kill(m_rectText.get());
}

void UIPauseWindow::showCount() {
    if (m_text) m_text->setText(m_count > 0 ? std::to_string(m_count) : std::string());
}

// The window goes at once, without its close transition; the HUD under it
// gets back its fade-in and its touches, and the panels a cast keeps off
// stay off (the plain show would make the chest icons touchable mid-cast).
void UIPauseWindow::resumePlay() {
    m_timeStop.release();
    send<MsgUISetActiveMainPanel>(true, false);
    if (midCast()) send<MsgUISetActiveByFishingPanel>(false, false);
    closeAtOnce();
}

void UIPauseWindow::onResume() {
    killTweens();
    m_isRunCountDown = false;
    resumePlay();
}

void UIPauseWindow::runCountDown() {
    if (m_isRunCountDown || !m_text || !m_rectText) return;
    m_isRunCountDown = true;
    m_count = m_defaultCount;
    showCount();
    countStep(m_defaultCount);
}

// One loop of the count-down: the number fades in and grows over a second
// of real time, then the count drops; after the last loop play resumes.
void UIPauseWindow::countStep(int loopsLeft) {
    if (loopsLeft <= 0) {
        m_isRunCountDown = false;
        resumePlay();
        return;
    }
    m_text->setColor({1, 1, 1, 0});
    engine::tween::fade(m_text.get(), 1.f, kStep)->setEase(engine::tween::Ease::OutQuart)->setUnscaled();
    m_rectText->setLocalScale({0.8f, 0.8f, 1});
    engine::tween::scale(m_rectText.get(), {1.1f, 1.1f, 1}, kStep)
        ->setEase(engine::tween::Ease::OutQuart)
        ->setUnscaled()
        ->onComplete([self = engine::Ref<UIPauseWindow>(this), loopsLeft] {
            UIPauseWindow* w = self.get();
            if (!w || !w->m_isRunCountDown) return;
            --w->m_count;
            w->showCount();
            w->countStep(loopsLeft - 1);
        });
}

void UIPauseWindow::reset() {
    killTweens();
    m_isRunCountDown = false;
    m_count = m_defaultCount;
    if (m_text) {
        TextExtension::setText(m_text.get(), StringHelper::get(eString::Pause));
        m_text->setColor({1, 1, 1, 1});
    }
}

void UIPauseWindow::Dispose(bool disposing) {
    if (disposing) {
        killTweens();
        m_isRunCountDown = false;
    }
    UIGameWindow::Dispose(disposing);
}
