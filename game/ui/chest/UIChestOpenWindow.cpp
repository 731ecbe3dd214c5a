/*
 * Plays a chest's opening animation and closes the window when it ends. The window's initialize
 * picks the model resource from one of two chest tables, instantiates it and runs it with a
 * callback to onEnd. The model plays its timeline, whose chestPose track writes scale, tilt and
 * alpha, while the coEnd routine watches the playhead and reports the end or a time-out. onEnd
 * destroys the model and closeAtEnd closes the window, then restores the window beneath if that is
 * now the last one.
 */
#include "game/ui/chest/UIChestOpenWindow.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Entity.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/ChestTable.h"
#include "game/data/tables/FishFarmChestTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetActiveFishingButtonEffect.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/chest/UIPlayChestNotificator.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/rig/Player.h"

// --- the model's animation track --------------------------------------------

namespace {

class ChestPoseTrack : public engine::TimelineTrack {
public:
    // The defaults describe a still, opaque picture at full size, so a clip states only what it
    // changes.
    struct Pose {
        float scaleFrom = 1, scaleTo = 1;
        float alphaFrom = 1, alphaTo = 1;
        float angle = 0;
    };
    std::vector<Pose> poses;  // one per clip

    bool readClip(size_t index, const nlohmann::json& clip, std::string& /*error*/) override {
        // Grown to fit the index, so clips need not arrive in order and poses[i] keeps matching
        // clips[i].
        if (poses.size() <= index) poses.resize(index + 1);
        Pose& p = poses[index];
        p.scaleFrom = clip.value("scaleFrom", 1.f);
        // Falls back to the scaleFrom just read, so the order of these two reads matters. A clip
        // with only scaleFrom 0.5 stays at 0.5; alpha works the same way.
        p.scaleTo = clip.value("scaleTo", p.scaleFrom);
        p.alphaFrom = clip.value("alphaFrom", 1.f);
        p.alphaTo = clip.value("alphaTo", p.alphaFrom);
        p.angle = clip.value("angle", 0.f);
        return true;
    }

    void mix(engine::Timeline& /*timeline*/, double time, const std::vector<float>& weights) override {
        engine::Entity* e = binding();
        if (!e) return;
        for (size_t i = 0; i < weights.size() && i < clips.size() && i < poses.size(); ++i) {
            // The weight only switches a clip on or off and does not blend. Where two clips
            // overlap, the later one in the list overwrites the earlier.
            if (!(weights[i] > 0)) continue;
            const engine::TimelineClip& c = clips[i];
            // A clip without length counts as finished, which avoids a division by zero and shows
            // its end pose.
            const float t = c.duration > 0 ? static_cast<float>((time - c.start) / c.duration) : 1.f;
            const Pose& p = poses[i];
            // Out-back on the scale: a pop past the end size that settles.
            const float k = 1.70158f, u = t - 1.f;
            // Gives 0 at t = 0 and 1 at t = 1, but about 1.088 at t = 0.5, so a scale going from 0
            // to 1 is already past its end size halfway through.
            const float eased = 1.f + (k + 1.f) * u * u * u + k * u * u;
            const float s = p.scaleFrom + (p.scaleTo - p.scaleFrom) * eased;
            e->transform()->setLocalScale({s, s, 1});
            // Four full swings over the clip, shrinking to nothing at its end. With an angle of
            // 10, the first peak at t = 0.0625 is 10 * 0.9375, or about 9.4 degrees.
            const float rock = p.angle * std::sin(t * 3.14159265f * 8.f) * (1.f - t);
            e->transform()->setLocalEulerAngles({0, 0, rock});
            // The fade follows plain t and not the eased value, so alpha does not overshoot. A
            // model without a canvas group just skips it.
            if (auto* group = e->getComponent<engine::ui::CanvasGroup>())
                group->setAlpha(p.alphaFrom + (p.alphaTo - p.alphaFrom) * t);
        }
    }

    std::unique_ptr<engine::TimelineTrack> copy() const override { return std::make_unique<ChestPoseTrack>(*this); }
};

}  // namespace

// Timeline data refers to the track by this name, so register it before loading a model that uses
// it.
void UIChestModel::registerTrackType() {
    engine::Timeline::registerTrackType("chestPose", [] { return std::make_unique<ChestPoseTrack>(); });
}

// --- the model ----------------------------------------------------------------

void UIChestModel::awake() { TLib::Console::assertion(static_cast<bool>(m_animator), "m_animator is null"); }

// Keeps the timeline still until run enables and starts it.
void UIChestModel::initialize() {
    if (engine::Timeline* animator = m_animator.get()) {
        animator->stop();
        animator->setEnabled(false);
    }
}

// A missing or empty animation reads as finished, so coEnd goes straight to the callback instead
// of waiting for the time-out.
float UIChestModel::normalizedTime() const {
    const engine::Timeline* animator = m_animator.get();
    if (!animator || animator->duration() <= 0) return 1.f;
    return static_cast<float>(animator->time() / animator->duration());
}

void UIChestModel::run(std::function<void()> endCallback) {
    m_endCallback = std::move(endCallback);
    if (engine::Timeline* animator = m_animator.get()) {
        animator->setEnabled(true);
        // Held at its last pose: a stopped timeline would rewind and never read as done.
        animator->setWrap(engine::Timeline::Wrap::Hold);
        animator->setUnscaledTime(true);
        animator->play();
    }
    // Leaves one end routine at most: after a second run only the newest callback is reported.
    stopAllRoutines();
    m_coEnd = startRoutine(coEnd());
}

engine::Routine UIChestModel::coEnd() {
    const engine::Timeline* animator = m_animator.get();
    // A 2 second animation is given 5 seconds. The wait is counted in unscaled time like the
    // timeline itself, so it also runs out while game time is stopped.
    const double limit = (animator ? animator->duration() : 0.0) + kEndTimeOut;
    double waited = 0;
    while (normalizedTime() < 1.f) {
        if (waited >= limit) {
            TLib::Console::warning("UIChestModel {0}: the animation did not end in {1} s, ended now",
                                   entity()->name(), limit);
            break;
        }
        co_await engine::nextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }
    if (m_endCallback) {
        // Moved out and cleared first, because the window's callback destroys this model's entity.
        // The function being called then lives in this routine and not in the member.
        auto callback = std::move(m_endCallback);
        m_endCallback = nullptr;
        callback();
    }
}

// --- the window ---------------------------------------------------------------

void UIChestOpenWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIChestOpenWindowCreateData>(createData);
    m_chestId = data ? data->chestId : 0;
    m_fishfarmChestId = data ? data->fishfarmChestId : 0;
    // Clears the model of an earlier opening, should the window be initialized again.
    if (m_model) engine::destroy(m_model->entity());
    m_model = nullptr;

    int resId = 0;
    // The sea chest wins if both ids are set. An unknown row leaves resId at 0, which ends in the
    // no-model branch below.
    if (m_chestId > 0) {
        if (auto* row = GameTableManager::instance()->findRow<ChestRow>(eTable::Chest, m_chestId))
            resId = row->uiResId;
    } else if (m_fishfarmChestId > 0) {
        if (auto* row = GameTableManager::instance()->findRow<FishFarmChestRow>(eTable::FishFarmChest,
                                                                                m_fishfarmChestId))
            resId = row->uiResId;
    }
    engine::Entity* parent = m_modelHolder ? m_modelHolder.get() : entity();
    engine::Entity* model =
        resId > 0 ? ResourceManager::instance()->instantiate<engine::Entity>(resId, parent) : nullptr;
    m_model = model ? model->getComponent<UIChestModel>() : nullptr;
    // An instance without the model component could never report its end, so it is removed and
    // handled as missing.
    if (model && !m_model) engine::destroy(model);
    if (!m_model) {
        // Nothing to play: the chest opens without its animation rather than
        // leaving the player under a window that never closes.
        TLib::Console::error("UIChestOpenWindow: no chest model for chest {0} / aquarium chest {1} (resource {2})",
                             m_chestId, m_fishfarmChestId, resId);
        // Waiting a frame lets initialize return before the window closes. The reference is a
        // parameter and not a capture because the lambda object is gone once this statement ends,
        // while parameters are kept in the coroutine's own frame.
        startRoutine([](engine::Ref<UIChestOpenWindow> self) -> engine::Routine {
            co_await engine::nextFrame();
            if (self) self->onEnd();
        }(engine::Ref<UIChestOpenWindow>(this)));
        return;
    }
    m_model->initialize();
    m_model->run([self = engine::Ref<UIChestOpenWindow>(this)] {
        if (self) self->onEnd();
    });
}

void UIChestOpenWindow::onEnd() {
    if (m_model) engine::destroy(m_model->entity());
    m_model = nullptr;
    closeAtEnd();
}

void UIChestOpenWindow::closeAtEnd() {
    // Taken before closing, so nothing after the close has to read this window's members.
    engine::Ref<UIGameWindow> prev(m_prevWindow.get());
    // The manager runs the close callbacks inside this call; they may open
    // the next window over the one beneath.
    TLib::UIWindow::onClose(TLib::Action{}, 0.f);
    // Read again after the callbacks, which may have destroyed that window or opened another above
    // it. In either case its state is left alone.
    UIGameWindow* beneath = prev.get();
    if (!beneath || !GameUIManager::isInstantiated() ||
        GameUIManager::instance()->getLastWindow<UIGameWindow>() != beneath)
        return;
    if (!beneath->isFixedWindow()) {
        if (auto* group = beneath->canvasGroup()) {
            // A fade still running would overwrite the alpha set on the next line.
            engine::tween::Tweens::kill(group);
            group->setAlpha(1.f);
        }
        beneath->setActiveScreenBlock(false);
        GameMsgManager::send<MsgSetActiveFishingButtonEffect>(true);
    }
    // The play window's chest icons take taps again only where the fishing
    // state lets them: never in the middle of a cast.
    if (auto* play = dynamic_cast<UIPlayWindow*>(beneath))
        if (UIPlayChestNotificator* chests = play->chestNotificator()) {
            Player* player = MsgTargets::player(MsgTargets::playScene());
            // Without a player the state is None, which does not count as busy, so the icons
            // become tappable.
            const auto state = player ? player->curStateCase() : FishingStateMachine::eCase::None;
            const bool busy = state == FishingStateMachine::eCase::Move ||
                              state == FishingStateMachine::eCase::ControlPower ||
                              state == FishingStateMachine::eCase::Casting ||
                              state == FishingStateMachine::eCase::Reeling ||
                              state == FishingStateMachine::eCase::ReelingEnd;
            chests->interactable(!busy, false, 0.f);
        }
}
