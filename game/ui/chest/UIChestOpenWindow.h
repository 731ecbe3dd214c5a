#pragma once
// The chest-opening window: a chest model shakes and bursts open over the
// blurred game; at the end of its animation the window closes at once and
// its close callback goes on (at sea: the chest counts as opened and the
// reward window opens). The sea chest and the aquarium's chest both use it.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/world/Timeline.h"
#include "game/ui/base/UIGameWindow.h"

class UIChestOpenWindowCreateData : public UIGameWindowCreateData {
public:
    int chestId = 0;  // Chest row
    int fishfarmChestId = 0;  // FishFarmChest row
};

// The opening model. Its animation runs on real time, as the window stops
// game time; the end is reported once the animation is through, or after a
// time-out should it never get there.
class UIChestModel : public engine::Component {
public:
    // Seconds of real time past the animation's length before the end is forced.
    static constexpr double kEndTimeOut = 3.0;

    engine::Ref<engine::Timeline> m_animator;

    void awake() override;
    void initialize();
    void run(std::function<void()> endCallback);
    // The animation's playhead over its length, 0..1.
    float normalizedTime() const;

    // The model's own animation track ("chestPose"): each clip scales the
    // bound entity from scaleFrom to scaleTo, fades its canvas group from
    // alphaFrom to alphaTo and rocks it by angle degrees, dying out.
    static void registerTrackType();

private:
    engine::Routine coEnd();
    std::function<void()> m_endCallback;
    engine::RoutineHandle m_coEnd;
};

class UIChestOpenWindow : public UIGameWindow {
public:
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onEnd();

    UIChestModel* model() const { return m_model.get(); }
    int chestId() const { return m_chestId; }
    int fishfarmChestId() const { return m_fishfarmChestId; }

    // Where the model is placed.
    engine::Ref<engine::Entity> m_modelHolder;

private:
    // Closed without the window's own fade; the window beneath is shown and
    // unblocked again. The blur and the stopped time stay for the window the
    // close callback opens next.
    void closeAtEnd();

    engine::Ref<UIChestModel> m_model;
    int m_chestId = 0;
    int m_fishfarmChestId = 0;
};
