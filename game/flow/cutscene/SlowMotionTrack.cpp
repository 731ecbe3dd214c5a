/*
 * Slows a timeline while the playhead is on certain clips, by easing the speed field of the
 * TimelineSpeedController bound to the track. readClip fills one SlowMotionClip per clip of the
 * data, and onGraphBuilt turns these into the mixer's inputs and its table of marker times. During
 * playback mix passes the clip weights to ProcessFrame, which picks a rise, a fall or a jump for
 * each clip under the playhead. Weights, clips and inputs are matched by index, so the three must
 * keep the same order. Stopping the graph puts the speed back to 1.
 */
#include "game/flow/cutscene/SlowMotionTrack.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "game/flow/cutscene/TimelineSpeedController.h"

namespace CustomTimeline {

using Action = SlowMotionBehaviour::SlowMotionAction;

// Reached when a condition has skip off and no override. The throw ends in conditionMet, which
// logs it and counts the condition as not met, so playback goes on.
bool SlowMotionCondition::GetEventCondition() { throw std::logic_error("Not overwritten"); }

// Makes the runtime copy of a clip. It starts from the template and then overwrites the fields the
// clip holds itself, so for those the clip's values win.
SlowMotionBehaviour SlowMotionClip::CreatePlayable(engine::Entity* owner) const {
    SlowMotionBehaviour b = templateBehaviour;
    b.markerToJumpTo = markerToJumpTo;
    b.action = action;
    b.markerLabel = markerLabel;
    b.minTimelineSpeed = minTimelineSpeed;
    b.lerpSpeed = lerpSpeed;
    // The path is resolved once, while the graph is built. No owner, an empty path or an entity
    // without the component all give an empty Ref, which conditionMet treats as not met.
    engine::Entity* e = owner && !event_Method.empty() ? owner->find(event_Method) : nullptr;
    b.event_Method = engine::Ref<SlowMotionCondition>(e ? e->getComponent<SlowMotionCondition>() : nullptr);
    return b;
}

bool SlowMotionMixerBehaviour::conditionMet(SlowMotionBehaviour& input) {
    SlowMotionCondition* c = input.event_Method.get();
    // Without a working condition the clip is never met: it slows but never
    // jumps, and says so once instead of failing every frame.
    if (!c) {
        if (!input.reportedCondition) TLib::Console::warning("SlowMotion clip {0} has no condition", input.markerLabel);
        input.reportedCondition = true;
        return false;
    }
    // Conditions are scene code and may throw, so the exception is stopped here before it can
    // leave the frame's mixing.
    try {
        return c->CheckCheckEventCondition();
    } catch (const std::exception& e) {
        // The flag silences the message, not the check: the condition is asked again on later
        // frames and can still come true.
        if (!input.reportedCondition)
            TLib::Console::error("SlowMotion clip {0}: {1}", input.markerLabel, std::string(e.what()));
        input.reportedCondition = true;
        return false;
    }
}

// Runs once per mix. With two active clips both act in index order on the same speed, so the later
// one starts from what the earlier one left.
void SlowMotionMixerBehaviour::ProcessFrame(engine::Timeline& timeline, engine::Entity* binding,
                                            const std::vector<float>& weights) {
    TimelineSpeedController* controller = binding ? binding->getComponent<TimelineSpeedController>() : nullptr;
    // Stored before the null check, because the speed methods read the controller from here and
    // must not keep one from an earlier frame.
    trackBinding = engine::Ref<TimelineSpeedController>(controller);
    if (!controller) return;
    int active = 0;
    // Bounded by both lists, so a weight without an input, or an input without a weight, is passed
    // over.
    for (size_t i = 0; i < weights.size() && i < inputs.size(); ++i) {
        if (!(weights[i] > 0)) continue;
        ++active;
        SlowMotionBehaviour& b = inputs[i];
        switch (b.action) {
            case Action::Marker: TimelineSpeedUp(); break;
            // Keeps slowing whether or not the condition is met; being met adds the jump. The jump
            // is repeated on later frames for as long as the clip is active and the condition
            // holds.
            case Action::SlowDownAndJumpToMarker:
                if (conditionMet(b)) {
                    auto it = markerClips.find(b.markerToJumpTo);
                    if (it != markerClips.end()) {
                        timeline.setTime(it->second);
                    } else if (!b.reportedMarker) {
                        TLib::Console::warning("SlowMotion marker {0} is not on the track", b.markerToJumpTo);
                        b.reportedMarker = true;
                    }
                }
                TimelineSpeedDown(b);
                break;
            case Action::ContinuousSlowing:
                // Here a met condition releases the speed while the playhead is still on the clip.
                if (conditionMet(b)) TimelineSpeedUp();
                else TimelineSpeedDown(b);
                break;
        }
    }
    // Outside the clips the speed recovers by itself. Marker clips count as active but speed up in
    // their own case, so the result there is the same.
    if (active == 0) TimelineSpeedUp();
}

void SlowMotionMixerBehaviour::TimelineSpeedUp() {
    TimelineSpeedController* c = trackBinding.get();
    if (!c) return;
    // Closes a share of the remaining gap per frame: from 0.5 with a frame of 0.02 s the share is
    // 0.06, which gives 0.53. Such easing gets ever slower near its goal, so from 0.999 on the
    // speed is set to exactly 1.
    if (c->speed < 0.999f) c->speed = engine::math::lerp(c->speed, 1.f, engine::Time::deltaTime() * 3.f);
    else c->speed = 1.f;
}

void SlowMotionMixerBehaviour::TimelineSpeedDown(const SlowMotionBehaviour& input) {
    TimelineSpeedController* c = trackBinding.get();
    if (!c) return;
    // From 1 towards 0.1 with lerpSpeed 1 and a frame of 0.02 s, the first step gives 0.982.
    // Within 0.001 of the minimum it snaps, and a speed already below the minimum is lifted to it.
    if (c->speed > input.minTimelineSpeed + 0.001f)
        c->speed = engine::math::lerp(c->speed, input.minTimelineSpeed, input.lerpSpeed * engine::Time::deltaTime());
    else c->speed = input.minTimelineSpeed;
}

// Jumps to 1 without easing, as no further frames are mixed once the graph has stopped.
void SlowMotionMixerBehaviour::ResetTimelineSpeed() {
    if (TimelineSpeedController* c = trackBinding.get()) c->speed = 1.f;
}

void SlowMotionTrack::registerType() {
    engine::Timeline::registerTrackType(kType, [] { return std::make_unique<SlowMotionTrack>(); });
}

void SlowMotionTrack::onGraphBuilt(engine::Timeline& timeline) {
    // A rebuilt graph starts from an empty mixer. Otherwise inputs would pile up behind the old
    // ones and lose their match with the weights, and old marker times would win over new ones.
    m_mixer = SlowMotionMixerBehaviour{};
    for (size_t i = 0; i < slowClips.size(); ++i) {
        SlowMotionClip& c = slowClips[i];
        switch (c.action) {
            case Action::ContinuousSlowing:
                c.displayName = "\xE2\x9C\xAF\xC2\xB8.\xE2\x80\xA2\xE2\x80\xA2\xE2\x9C\xBF  " + c.markerLabel +
                                "  \xE2\x9C\xBF\xE2\x80\xA2\xE2\x80\xA2.\xC2\xB8\xE2\x9C\xAF ";
                break;
            case Action::SlowDownAndJumpToMarker: c.displayName = "\xE2\x86\xAA  " + c.markerToJumpTo; break;
            case Action::Marker:
                c.displayName = "\xE2\x97\x8F " + c.markerLabel;
                if (i < clips.size()) m_mixer.markerClips.emplace(c.markerLabel, clips[i].start);  // the first wins
                break;
        }
        // Markers get an input too, although they slow nothing, so that input i still belongs to
        // weight i.
        m_mixer.inputs.push_back(c.CreatePlayable(timeline.entity()));
    }
}

void SlowMotionTrack::mix(engine::Timeline& timeline, double, const std::vector<float>& weights) {
    m_mixer.ProcessFrame(timeline, binding(), weights);
}

void SlowMotionTrack::onGraphStopped(engine::Timeline&) { m_mixer.ResetTimelineSpeed(); }

// Reads one clip's data into the slot of its index. On a wrong value it returns false with the
// reason in error, and fields read before that point keep their new values.
bool SlowMotionTrack::readClip(size_t index, const nlohmann::json& clip, std::string& error) {
    // Grows to fit the index, so clips may arrive in any order; skipped slots hold defaults until
    // they are read.
    if (slowClips.size() <= index) slowClips.resize(index + 1);
    SlowMotionClip& c = slowClips[index];
    c.templateBehaviour = SlowMotionBehaviour{};
    if (auto a = clip.find("action"); a != clip.end()) {
        // A value that is not text becomes an empty string, which matches no action and so ends in
        // the error below.
        std::string s = a->is_string() ? a->get<std::string>() : "";
        if (s == "ContinuousSlowing") c.action = Action::ContinuousSlowing;
        else if (s == "SlowDownAndJumpToMarker") c.action = Action::SlowDownAndJumpToMarker;
        else if (s == "Marker") c.action = Action::Marker;
        else {
            error = "\"action\" is ContinuousSlowing, SlowDownAndJumpToMarker or Marker";
            return false;
        }
    }
    // A missing key is fine and leaves the field as it was, which in a new slot is its default.
    // Just a value of the wrong kind fails.
    auto text = [&](const char* key, std::string& out) {
        auto it = clip.find(key);
        if (it == clip.end()) return true;
        if (!it->is_string()) {
            error = std::string("\"") + key + "\" is not text";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    auto number = [&](const char* key, float& out) {
        auto it = clip.find(key);
        if (it == clip.end()) return true;
        if (!it->is_number()) {
            error = std::string("\"") + key + "\" is not a number";
            return false;
        }
        out = it->get<float>();
        return true;
    };
    // The chain stops at the first failure, so error names the first bad key.
    return text("markerToJumpTo", c.markerToJumpTo) && text("markerLabel", c.markerLabel) &&
           text("condition", c.event_Method) && number("minTimelineSpeed", c.minTimelineSpeed) &&
           number("lerpSpeed", c.lerpSpeed);
}

}  // namespace CustomTimeline

namespace {
// Timelines name the track by its type in their data.
const bool g_slowMotionRegistered = (CustomTimeline::SlowMotionTrack::registerType(), true);
}  // namespace
