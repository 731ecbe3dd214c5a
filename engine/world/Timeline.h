#pragma once
// A timeline player: tracks of clips laid out in seconds, signals at times,
// and a playhead that moves on scaled or unscaled frame time, times the
// root speed.
//
// Every evaluated frame (each update while playing, and every set time while
// the graph is built) each track's mixer is called with the weight of each of
// its clips at the playhead: 1 inside a clip, ramping over its ease-in and
// ease-out, 0 outside. Signals fire in time order when the playhead passes
// them, and also when set time jumps forward over them, so a jump to the end
// still fires the end signal; a jump backwards fires nothing. When the
// playhead reaches the duration the timeline stops (wrap None), holds there
// (Hold) or starts again (Loop). Stopping rewinds to 0, lets each track reset
// (its mixer's stop) and raises stopped().
//
// Tracks bind to an entity by a path below the timeline's entity, resolved
// when the graph is built (play). Kinds of track are registered by the name
// the timeline data uses for them; the engine's own are "activation",
// "position" and "skeleton". The data (a text resource):
//
//   { "duration": 6, "wrap": "none", "unscaled": false,
//     "signals": [ {"time": 0.5, "name": "onSkippable"}, {"time": 6, "name": "onDone"} ],
//     "tracks": [ {"type": "activation", "target": "Boat",
//                  "clips": [ {"start": 0, "duration": 3, "easeIn": 0, "easeOut": 0} ]},
//                 {"type": "position", "target": "Boat",
//                  "clips": [ {"start": 0, "duration": 3, "from": [0, 0, 0], "to": [4, 0, 0]} ]},
//                 {"type": "skeleton", "target": "Fisher",
//                  "clips": [ {"start": 0, "duration": 3, "animation": "wave", "loop": true} ]} ] }
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Clone.h"

namespace engine {

class Entity;
class Timeline;

struct TimelineClip {
    double start = 0;
    double duration = 0;
    double easeIn = 0;
    double easeOut = 0;
    std::string name;

    double end() const { return start + duration; }
    // 0 outside [start, end), ramping linearly over the eases.
    float weightAt(double time) const;
};

class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;

    std::string name;
    std::string bindingPath;  // below the timeline's entity; "" is that entity
    std::vector<TimelineClip> clips;

    // The bound entity, resolved when the graph was built; null when the path leads nowhere.
    Entity* binding() const { return m_binding.get(); }
    void setBinding(Entity* e);

    // The graph is built (play on a stopped timeline): the mixer is made.
    virtual void onGraphBuilt(Timeline& /*timeline*/) {}
    // Each evaluated frame, with one weight per clip.
    virtual void mix(Timeline& timeline, double time, const std::vector<float>& weights) = 0;
    // The graph stops or goes away.
    virtual void onGraphStopped(Timeline& /*timeline*/) {}

    // Reads what the kind adds to a clip (index into clips) and to the track;
    // false with the reason in error rejects the timeline.
    virtual bool readClip(size_t /*index*/, const nlohmann::json& /*clip*/, std::string& /*error*/) { return true; }
    virtual bool readTrack(const nlohmann::json& /*track*/, std::string& /*error*/) { return true; }

    virtual std::unique_ptr<TimelineTrack> copy() const = 0;

private:
    Ref<Entity> m_binding;
};

// Shows the bound entity while a clip covers the playhead and hides it otherwise.
class ActivationTrack : public TimelineTrack {
public:
    void mix(Timeline& timeline, double time, const std::vector<float>& weights) override;
    std::unique_ptr<TimelineTrack> copy() const override { return std::make_unique<ActivationTrack>(*this); }
};

// Moves the bound entity's local position from each clip's `from` to its `to`
// over the clip; outside every clip it stays where it was left.
class PositionTrack : public TimelineTrack {
public:
    struct Keys {
        Vector3 from, to;
    };
    std::vector<Keys> keys;  // one per clip

    void mix(Timeline& timeline, double time, const std::vector<float>& weights) override;
    bool readClip(size_t index, const nlohmann::json& clip, std::string& error) override;
    std::unique_ptr<TimelineTrack> copy() const override { return std::make_unique<PositionTrack>(*this); }
};

// Starts each clip's animation on the bound entity's skeleton as the
// playhead enters the clip.
class SkeletonAnimationTrack : public TimelineTrack {
public:
    struct Anim {
        std::string animation;
        bool loop = true;
    };
    std::vector<Anim> anims;  // one per clip

    void onGraphBuilt(Timeline& /*timeline*/) override { m_current = -1; }
    void mix(Timeline& timeline, double time, const std::vector<float>& weights) override;
    bool readClip(size_t index, const nlohmann::json& clip, std::string& error) override;
    std::unique_ptr<TimelineTrack> copy() const override { return std::make_unique<SkeletonAnimationTrack>(*this); }

private:
    int m_current = -1;
};

struct TimelineSignal {
    double time = 0;
    std::string name;
};

class Timeline : public Cloneable<Timeline> {
public:
    enum class Wrap { None, Hold, Loop };

    Timeline() = default;
    Timeline(const Timeline& other);
    Timeline& operator=(const Timeline&) = delete;
    ~Timeline() override;

    // Kinds of track by their name in the data.
    using TrackFactory = std::function<std::unique_ptr<TimelineTrack>()>;
    static void registerTrackType(const std::string& type, TrackFactory factory);

    // Replaces tracks, signals, duration, wrap and time mode; false with the
    // reason (logged for the resource) when the text is not a timeline, which
    // then stays as it was.
    bool loadJson(const std::string& text, std::string* error = nullptr);
    bool loadResource(const std::string& path);

    double duration() const { return m_duration; }
    void setDuration(double d) { m_duration = d; }
    Wrap wrap() const { return m_wrap; }
    void setWrap(Wrap w) { m_wrap = w; }
    bool isUnscaledTime() const { return m_unscaled; }
    void setUnscaledTime(bool u) { m_unscaled = u; }
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool p) { m_playOnAwake = p; }

    TimelineTrack* addTrack(std::unique_ptr<TimelineTrack> track);
    template <class T>
    T* addTrack(std::string bindingPath = "") {
        auto t = std::make_unique<T>();
        t->bindingPath = std::move(bindingPath);
        return static_cast<T*>(addTrack(std::move(t)));
    }
    const std::vector<std::unique_ptr<TimelineTrack>>& tracks() const { return m_tracks; }
    void addSignal(double time, std::string name);
    const std::vector<TimelineSignal>& signals() const { return m_signals; }

    // A receiver of a named signal (several may share a name; they run in binding order).
    void bindSignal(const std::string& name, std::function<void()> fn);
    // Every signal fired, after its receivers.
    Event<const std::string&>& onSignal() { return m_onSignal; }
    Event<>& played() { return m_played; }
    Event<>& stopped() { return m_stopped; }

    // From a stopped timeline: builds the graph (binds the tracks) at time 0
    // or the time set since; from a paused one: resumes.
    void play();
    void pause();
    void stop();
    bool isPlaying() const { return m_playing; }
    // The graph is built: playing or paused.
    bool isGraphValid() const { return m_built; }

    double time() const { return m_time; }
    // Moves the playhead (clamped to 0..duration), firing signals jumped over
    // forwards, and evaluates when the graph is built.
    void setTime(double t);

    float rootSpeed() const { return m_rootSpeed; }
    void setRootSpeed(float s) { m_rootSpeed = s; }

    // Evaluates the tracks at the playhead (the mixers run).
    void evaluate();
    // Moves the playhead on by dt seconds of frame time (times the root speed).
    void advance(double dt);

    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void buildGraph();
    void fire(double from, double to, bool includeFrom);
    void stopGraph();

    std::vector<std::unique_ptr<TimelineTrack>> m_tracks;
    std::vector<TimelineSignal> m_signals;  // by time, then in the order added
    std::vector<std::pair<std::string, std::function<void()>>> m_receivers;
    Event<const std::string&> m_onSignal;
    Event<> m_played, m_stopped;
    double m_duration = 0;
    double m_time = 0;
    float m_rootSpeed = 1;
    Wrap m_wrap = Wrap::None;
    bool m_unscaled = false;
    bool m_playOnAwake = false;
    bool m_playing = false;
    bool m_built = false;
    bool m_evaluating = false;
    bool m_firedStart = false;  // signals at the start time are still due
    uint64_t m_moves = 0;  // counts jumps, stops and plays, so a frame sees what its handlers did
};

}  // namespace engine
