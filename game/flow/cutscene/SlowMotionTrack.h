#pragma once
// The slow-motion track of cut-scene timelines. Its clips pull the speed of
// a TimelineSpeedController (the track's binding) down towards a minimum
// until a condition of the scene is met, can then jump the playhead to a
// named marker clip, and let the speed climb back to 1 when no slowing clip
// is under the playhead. Data of a track (in a timeline's "tracks"):
//
//   {"type": "slowMotion", "target": "", "clips": [
//      {"start": 1, "duration": 2, "action": "ContinuousSlowing", "condition": "Conditions/Caught",
//       "minTimelineSpeed": 0.1, "lerpSpeed": 1},
//      {"start": 0.5, "duration": 0.1, "action": "Marker", "markerLabel": "again"},
//      {"start": 3, "duration": 1, "action": "SlowDownAndJumpToMarker", "markerToJumpTo": "again",
//       "condition": "Conditions/Retry"} ]}
//
// "target" leads to the controller's entity, "condition" (below the
// timeline's entity) to a SlowMotionCondition.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/world/Timeline.h"

class TimelineSpeedController;

namespace CustomTimeline {

class SlowMotionCondition : public engine::Component {
public:
    bool skip = false;
    // Throws "Not overwritten" in the base.
    virtual bool GetEventCondition();
    bool CheckCheckEventCondition() { return skip || GetEventCondition(); }
};

class SlowMotionEvent_Example : public SlowMotionCondition {
public:
    bool checkTemp = false;
    bool GetEventCondition() override { return checkTemp; }
};

class SlowMotionBehaviour {
public:
    enum class SlowMotionAction : int { ContinuousSlowing = 0, SlowDownAndJumpToMarker = 1, Marker = 2 };

    SlowMotionAction action = SlowMotionAction::ContinuousSlowing;
    std::string markerToJumpTo;
    std::string markerLabel;
    bool successCondition = false;
    float minTimelineSpeed = 0.1f;
    float lerpSpeed = 1.f;
    bool clipExecuted = false;
    engine::Ref<SlowMotionCondition> event_Method;

    bool reportedCondition = false;  // a missing or broken condition is said once
    bool reportedMarker = false;
};

class SlowMotionClip {
public:
    SlowMotionBehaviour templateBehaviour;
    SlowMotionBehaviour::SlowMotionAction action = SlowMotionBehaviour::SlowMotionAction::ContinuousSlowing;
    std::string markerToJumpTo;
    std::string markerLabel;
    std::string event_Method;  // the condition's path below the timeline's entity
    float minTimelineSpeed = 0.1f;
    float lerpSpeed = 1.f;
    std::string displayName;

    SlowMotionBehaviour CreatePlayable(engine::Entity* owner) const;
};

class SlowMotionMixerBehaviour {
public:
    engine::Ref<TimelineSpeedController> trackBinding;
    std::map<std::string, double> markerClips;
    std::vector<SlowMotionBehaviour> inputs;

    void ProcessFrame(engine::Timeline& timeline, engine::Entity* binding, const std::vector<float>& weights);
    void TimelineSpeedUp();
    void TimelineSpeedDown(const SlowMotionBehaviour& input);
    void ResetTimelineSpeed();

private:
    bool conditionMet(SlowMotionBehaviour& input);
};

class SlowMotionTrack : public engine::TimelineTrack {
public:
    std::vector<SlowMotionClip> slowClips;  // one per clip

    static constexpr const char* kType = "slowMotion";
    static void registerType();

    void onGraphBuilt(engine::Timeline& timeline) override;
    void mix(engine::Timeline& timeline, double time, const std::vector<float>& weights) override;
    void onGraphStopped(engine::Timeline& timeline) override;
    bool readClip(size_t index, const nlohmann::json& clip, std::string& error) override;
    std::unique_ptr<engine::TimelineTrack> copy() const override { return std::make_unique<SlowMotionTrack>(*this); }

    const SlowMotionMixerBehaviour& mixer() const { return m_mixer; }

private:
    SlowMotionMixerBehaviour m_mixer;
};

}  // namespace CustomTimeline
