#pragma once
// The fly-over of a fishing map the first time the player enters it: the
// camera follows a path authored per map, the play display hidden, then
// returns exactly where it was; the close callback runs once, after the
// window has closed. A map without a path completes at once.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/base/Args.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine {
class Entity;
class Transform;
}  // namespace engine

// A path of a map's fly-over: points relative to where the camera starts, and its length in seconds.
struct ObservePath {
    float duration = 0.f;
    std::vector<engine::Vector3> points;
    // The point at a fraction 0..1 of the way, evenly by distance.
    engine::Vector3 at(float t) const;
    // The path of a Resource row ("Map/ObservePath/<name>" JSON); empty when there is none or it does not read.
    static ObservePath load(int resourceId);
};

class UIObserveMapWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIObserveMapWindow/UIObserveMapWindow";
    static constexpr const char* kRootName = "ObserveFishPathRootDummy";

    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    bool isFlying() const { return m_flying; }

    TLib::Action m_closeCallback;

private:
    void startPath();
    void completePath();
    void finish();

    engine::Ref<engine::Entity> m_root;
    engine::Ref<engine::Entity> m_pathObject;
    engine::Vector3 m_dummyStart{};
    bool m_flying = false;
    bool m_done = false;
};

class UIObserveSummonWindowCreateData : public UIGameWindowCreateData {
public:
    int summonTableId = 0;
};

// Shows a summoned fish appearing. Nothing in the game opens it yet.
class UIObserveSummonWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIObserveSummonWindow/UIObserveSummonWindow";
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onSkip();

private:
    engine::Routine coSummon(int summonTableId);
    int m_summonTableId = 0;
};
