/*
 * Plays timelines: turns JSON into tracks and signals, then moves one playhead over them. A frame
 * runs from update into advance, which moves m_time, runs the mixers through evaluate and then
 * lets fire deliver the signals passed. Mixers and receivers may call play, pause, stop or setTime
 * in the middle of this, so those bump m_moves when they act, and advance, setTime and fire
 * compare it with a saved count to drop work that has gone stale. Tracks find their entities when
 * play builds the graph; stopping leaves it unbuilt until the next play.
 */
#include "engine/world/Timeline.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/world/Skeleton.h"

namespace engine {
namespace {
using nlohmann::json;

// The table is a function-local static, built on the first call, so registering a type from
// another file's static initialiser finds it ready.
std::map<std::string, Timeline::TrackFactory>& factories() {
    static std::map<std::string, Timeline::TrackFactory> f = {
        {"activation", [] { return std::make_unique<ActivationTrack>(); }},
        {"position", [] { return std::make_unique<PositionTrack>(); }},
        {"skeleton", [] { return std::make_unique<SkeletonAnimationTrack>(); }},
    };
    return f;
}

// An absent optional key succeeds and leaves out at the caller's default; error is written only on
// failure.
bool readNumber(const json& j, const char* key, double& out, std::string& error, bool required = false) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) error = std::string("missing \"") + key + "\"";
        return !required;
    }
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    out = it->get<double>();
    if (!std::isfinite(out)) {
        error = std::string("\"") + key + "\" is not finite";
        return false;
    }
    return true;
}

bool readVector3(const json& j, const char* key, Vector3& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // The size test comes before the indexing, since reading a const JSON array past its end is
    // undefined.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
        error = std::string("\"") + key + "\" is not three numbers";
        return false;
    }
    out = Vector3{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

// The clip with the highest weight at the playhead, the earlier on a tie; -1 when none.
int strongest(const std::vector<float>& weights) {
    // Weights of 0, 0.5 and 0.5 give index 1: a zero never wins, and a later equal weight does not
    // replace the first.
    int best = -1;
    for (size_t i = 0; i < weights.size(); ++i)
        if (weights[i] > 0 && (best < 0 || weights[i] > weights[static_cast<size_t>(best)])) best = static_cast<int>(i);
    return best;
}
}  // namespace

// The end is exclusive, so of two clips laid end to end only the second counts at the joint, and a
// clip of zero duration never has weight. With start 2, duration 4, easeIn 1 and easeOut 2, time
// 2.25 gives 0.25 and time 5.5 gives (6 - 5.5) / 2 = 0.25. Where the eases overlap, the smaller
// ramp wins.
float TimelineClip::weightAt(double time) const {
    if (time < start || time >= end()) return 0;
    double w = 1;
    if (easeIn > 0 && time < start + easeIn) w = std::min(w, (time - start) / easeIn);
    if (easeOut > 0 && time > end() - easeOut) w = std::min(w, (end() - time) / easeOut);
    return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

void TimelineTrack::setBinding(Entity* e) { m_binding = Ref<Entity>(e); }

// A weight only switches here: the entity is fully on through an ease, except at the exact start
// of an ease-in, where the weight is still 0.
void ActivationTrack::mix(Timeline&, double, const std::vector<float>& weights) {
    Entity* e = binding();
    if (!e) return;
    bool on = strongest(weights) >= 0;
    if (e->activeSelf() != on) e->setActive(on);
}

// The weight picks the clip but does not scale the movement. At time 3, a clip with start 2 and
// duration 4 gives t = 0.25, so x going from 0 to 4 lands on 1.
void PositionTrack::mix(Timeline&, double time, const std::vector<float>& weights) {
    Entity* e = binding();
    int i = strongest(weights);
    // Clips can be added in code without matching keys, so the index is checked against keys as
    // well.
    if (!e || i < 0 || static_cast<size_t>(i) >= keys.size()) return;
    const TimelineClip& c = clips[static_cast<size_t>(i)];
    float t = c.duration > 0 ? static_cast<float>((time - c.start) / c.duration) : 1.f;
    e->transform()->setLocalPosition(
        Vector3::lerp(keys[static_cast<size_t>(i)].from, keys[static_cast<size_t>(i)].to, t));
}

// Growing keys up to index keeps it parallel to clips, which mix relies on when it uses one index
// for both.
bool PositionTrack::readClip(size_t index, const json& clip, std::string& error) {
    if (keys.size() <= index) keys.resize(index + 1);
    return readVector3(clip, "from", keys[index].from, error) && readVector3(clip, "to", keys[index].to, error);
}

// Acts only when the strongest clip changes, because starting the animation on every frame would
// hold it at its beginning. Leaving all clips sets m_current to -1 without touching the skeleton,
// so entering the same clip again restarts its animation.
void SkeletonAnimationTrack::mix(Timeline&, double, const std::vector<float>& weights) {
    int i = strongest(weights);
    if (i == m_current) return;
    m_current = i;
    if (i < 0 || static_cast<size_t>(i) >= anims.size()) return;
    Entity* e = binding();
    Skeleton* s = e ? e->getComponent<Skeleton>() : nullptr;
    if (!s) return;
    s->setAnimation(anims[static_cast<size_t>(i)].animation, anims[static_cast<size_t>(i)].loop);
}

// Without "loop" the entry keeps its default of true.
bool SkeletonAnimationTrack::readClip(size_t index, const json& clip, std::string& error) {
    if (anims.size() <= index) anims.resize(index + 1);
    auto a = clip.find("animation");
    if (a == clip.end() || !a->is_string()) {
        error = "a skeleton clip needs \"animation\"";
        return false;
    }
    anims[index].animation = a->get<std::string>();
    auto l = clip.find("loop");
    if (l != clip.end()) {
        if (!l->is_boolean()) {
            error = "\"loop\" is not true or false";
            return false;
        }
        anims[index].loop = l->get<bool>();
    }
    return true;
}

// The copy takes the setup and the bound receivers, but not the playhead, the play state or the
// listeners of the events, so it starts out stopped at time 0.
Timeline::Timeline(const Timeline& o)
    : Cloneable<Timeline>(o),
      m_signals(o.m_signals),
      m_receivers(o.m_receivers),
      m_duration(o.m_duration),
      m_rootSpeed(o.m_rootSpeed),
      m_wrap(o.m_wrap),
      m_unscaled(o.m_unscaled),
      m_playOnAwake(o.m_playOnAwake) {
    // Tracks are held by base pointer, so each one's virtual copy is needed to keep its real type
    // and its extra clip data.
    for (const auto& t : o.m_tracks) m_tracks.push_back(t->copy());
}

Timeline::~Timeline() = default;

// Registering an existing name replaces its factory, the built-in kinds included; tracks already
// made are unaffected.
void Timeline::registerTrackType(const std::string& type, TrackFactory factory) {
    factories()[type] = std::move(factory);
}

// Everything is read into locals and the members are assigned only after the last check, so a
// failure at any point leaves the current timeline playing as before.
bool Timeline::loadJson(const std::string& text, std::string* errorOut) {
    std::string error;
    auto fail = [&](std::string why) {
        if (errorOut) *errorOut = std::move(why);
        return false;
    };
    // The false argument turns off parse exceptions; malformed text comes back as a discarded
    // value instead.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");

    double duration = 0;
    if (!readNumber(doc, "duration", duration, error, true)) return fail(error);
    if (duration < 0) return fail("\"duration\" is negative");
    Wrap wrap = Wrap::None;
    if (auto w = doc.find("wrap"); w != doc.end()) {
        std::string s = w->is_string() ? w->get<std::string>() : "";
        if (s == "none") wrap = Wrap::None;
        else if (s == "hold") wrap = Wrap::Hold;
        else if (s == "loop") wrap = Wrap::Loop;
        else return fail("\"wrap\" is none, hold or loop");
    }
    bool unscaled = false;
    if (auto u = doc.find("unscaled"); u != doc.end()) {
        if (!u->is_boolean()) return fail("\"unscaled\" is not true or false");
        unscaled = u->get<bool>();
    }

    std::vector<TimelineSignal> signals;
    if (auto s = doc.find("signals"); s != doc.end()) {
        if (!s->is_array()) return fail("\"signals\" is not a list");
        for (const auto& j : *s) {
            TimelineSignal sig;
            if (!j.is_object()) return fail("a signal is not an object");
            if (!readNumber(j, "time", sig.time, error, true)) return fail("signal: " + error);
            auto n = j.find("name");
            if (n == j.end() || !n->is_string()) return fail("a signal needs \"name\"");
            sig.name = n->get<std::string>();
            signals.push_back(std::move(sig));
        }
    }

    std::vector<std::unique_ptr<TimelineTrack>> tracks;
    if (auto ts = doc.find("tracks"); ts != doc.end()) {
        if (!ts->is_array()) return fail("\"tracks\" is not a list");
        for (const auto& j : *ts) {
            if (!j.is_object()) return fail("a track is not an object");
            auto type = j.find("type");
            if (type == j.end() || !type->is_string()) return fail("a track needs \"type\"");
            auto f = factories().find(type->get<std::string>());
            if (f == factories().end()) return fail("unknown track type \"" + type->get<std::string>() + "\"");
            auto track = f->second();
            if (auto t = j.find("target"); t != j.end()) {
                if (!t->is_string()) return fail("\"target\" is not text");
                track->bindingPath = t->get<std::string>();
            }
            if (auto n = j.find("name"); n != j.end() && n->is_string()) track->name = n->get<std::string>();
            if (auto cs = j.find("clips"); cs != j.end()) {
                if (!cs->is_array()) return fail("\"clips\" is not a list");
                for (const auto& c : *cs) {
                    if (!c.is_object()) return fail("a clip is not an object");
                    TimelineClip clip;
                    if (!readNumber(c, "start", clip.start, error, true) ||
                        !readNumber(c, "duration", clip.duration, error, true) ||
                        !readNumber(c, "easeIn", clip.easeIn, error) || !readNumber(c, "easeOut", clip.easeOut, error))
                        return fail("clip: " + error);
                    if (clip.duration < 0 || clip.start < 0) return fail("clip: negative start or duration");
                    if (auto n = c.find("name"); n != c.end() && n->is_string()) clip.name = n->get<std::string>();
                    // The clip is stored before readClip runs, so the index passed on already
                    // refers to an entry in clips.
                    track->clips.push_back(clip);
                    if (!track->readClip(track->clips.size() - 1, c, error)) return fail("clip: " + error);
                }
            }
            // Runs after the clips, so a track kind can check its own data against all of them.
            if (!track->readTrack(j, error)) return fail("track: " + error);
            tracks.push_back(std::move(track));
        }
    }

    // Stopping comes before the swap, so the old tracks get their onGraphStopped and listeners of
    // stopped still see the old data.
    if (m_built) stop();
    m_duration = duration;
    m_wrap = wrap;
    m_unscaled = unscaled;
    m_tracks = std::move(tracks);
    m_signals.clear();
    // Going through addSignal sorts them, so the data may list signals in any order.
    for (auto& s : signals) addSignal(s.time, std::move(s.name));
    // stop does nothing on an unbuilt timeline, whose time may still have been set, so the rewind
    // is repeated here.
    m_time = 0;
    return true;
}

bool Timeline::loadResource(const std::string& path) {
    auto text = Resources::loadText(path);
    if (!text) {
        Log::error("Timeline " + path + " is not found");
        return false;
    }
    std::string why;
    if (!loadJson(text->text, &why)) {
        Log::error("Timeline " + path + " is not valid: " + why);
        return false;
    }
    return true;
}

// The returned pointer survives later additions, since the vector moves only the owning pointers;
// loadJson destroys the track.
TimelineTrack* Timeline::addTrack(std::unique_ptr<TimelineTrack> track) {
    m_tracks.push_back(std::move(track));
    return m_tracks.back().get();
}

// Keeps m_signals sorted, which gives fire its order. Adding time 2 to 1, 2, 2, 3 inserts after
// both existing 2s, so equal times keep the order of adding.
void Timeline::addSignal(double time, std::string name) {
    TimelineSignal s{time, std::move(name)};
    auto at = std::upper_bound(m_signals.begin(), m_signals.end(), s.time,
                               [](double t, const TimelineSignal& x) { return t < x.time; });
    m_signals.insert(at, std::move(s));
}

void Timeline::bindSignal(const std::string& name, std::function<void()> fn) {
    m_receivers.emplace_back(name, std::move(fn));
}

void Timeline::buildGraph() {
    m_built = true;
    // fire normally leaves out the time it starts from; this flag makes the first move include it,
    // so a signal at 0 is not lost.
    m_firedStart = true;
    for (auto& t : m_tracks) {
        // Binding comes before the hook, so onGraphBuilt can already use binding().
        t->setBinding(entity() ? entity()->find(t->bindingPath) : nullptr);
        t->onGraphBuilt(*this);
    }
}

void Timeline::play() {
    if (m_playing) return;
    if (!m_built) buildGraph();
    m_playing = true;
    ++m_moves;
    // Shows the starting pose at once, while signals at the start time wait for the first advance.
    // A mixer may pause or stop the timeline here, hence the second look at m_playing before
    // played is raised.
    evaluate();
    if (m_playing) m_played.invoke();
}

// The graph stays built, so play resumes with the same bindings and playhead.
void Timeline::pause() {
    if (!m_playing) return;
    m_playing = false;
    ++m_moves;
}

// The flags are cleared before the tracks are told, so a track that calls stop from its hook
// returns at once. The rewind comes last, which lets the hooks still read the time of the stop.
void Timeline::stopGraph() {
    m_playing = false;
    m_built = false;
    ++m_moves;
    for (auto& t : m_tracks) t->onGraphStopped(*this);
    m_time = 0;
}

void Timeline::stop() {
    if (!m_built) return;
    stopGraph();
    m_stopped.invoke();
}

void Timeline::setTime(double t) {
    if (!std::isfinite(t)) return;
    t = std::clamp(t, 0.0, m_duration);
    double from = m_time;
    m_time = t;
    ++m_moves;
    if (!m_built) return;
    // Saved after this call's own increment, so a difference later on means that a receiver moved,
    // paused or stopped the timeline.
    uint64_t moves = m_moves;
    if (t > from) {
        bool includeFrom = m_firedStart;
        m_firedStart = false;
        fire(from, t, includeFrom);
    } else if (t < from) {
        // Signals at the landing time fire when playback leaves it again.
        m_firedStart = true;
    }
    // A receiver that jumped has already had its own evaluation, and a jump made from inside a
    // mixer leaves the running pass to carry on.
    if (moves == m_moves && m_built && !m_evaluating) evaluate();
}

// Covers times after from up to and including to, so steps 0 to 1 and 1 to 2 fire a signal at 1
// once, in the first step.
void Timeline::fire(double from, double to, bool includeFrom) {
    uint64_t moves = m_moves;
    // A snapshot: receivers may add signals or receivers.
    std::vector<TimelineSignal> due;
    for (const auto& s : m_signals)
        if ((s.time > from || (includeFrom && s.time == from)) && s.time <= to) due.push_back(s);
    for (const auto& s : due) {
        // Copied again for each signal, so a receiver bound by an earlier one takes part, while
        // binding during the loop cannot invalidate it.
        auto receivers = m_receivers;
        for (auto& [name, fn] : receivers)
            if (name == s.name && fn) fn();
        m_onSignal.invoke(s.name);
        // A receiver stopped, paused or moved the playhead: the rest is not passed.
        if (moves != m_moves) return;
    }
}

// The guard stops a mixer that calls setTime or play from starting a nested pass. m_time is read
// afresh for each track, so later tracks see such a jump, and the m_built test ends the pass if a
// mixer stops the timeline.
void Timeline::evaluate() {
    if (!m_built || m_evaluating) return;
    m_evaluating = true;
    std::vector<float> weights;
    for (size_t i = 0; i < m_tracks.size() && m_built; ++i) {
        TimelineTrack& t = *m_tracks[i];
        weights.assign(t.clips.size(), 0.f);
        for (size_t c = 0; c < t.clips.size(); ++c) weights[c] = t.clips[c].weightAt(m_time);
        t.mix(*this, m_time, weights);
    }
    m_evaluating = false;
}

void Timeline::advance(double dt) {
    if (!m_playing || !std::isfinite(dt)) return;
    uint64_t moves = m_moves;
    double from = m_time;
    double step = dt * static_cast<double>(m_rootSpeed);
    // A negative root speed holds the playhead instead of running it backwards.
    double to = from + std::max(0.0, step);
    bool end = to >= m_duration;
    // With duration 6, a step from 5.9 to 6.1 lands on 6; the extra 0.1 is not carried into the
    // next loop.
    if (end) to = m_duration;
    // Taken and cleared before evaluate, because a mixer jumping backwards may set the flag again
    // for the next move.
    bool includeFrom = m_firedStart;
    m_firedStart = false;
    m_time = to;
    // Mixers run before signals, so receivers find the tracks already applied at the new time.
    evaluate();
    // A mixer jumped the playhead: the jump stands for this frame's move.
    if (moves != m_moves || !m_playing) return;
    fire(from, to, includeFrom);
    if (moves != m_moves || !m_playing || !end) return;
    switch (m_wrap) {
        case Wrap::None: stop(); break;
        // Hold keeps m_playing true, so later frames evaluate again at the end but pass no more
        // signals.
        case Wrap::Hold: break;
        case Wrap::Loop:
            // Nothing is evaluated at 0 here; the next advance moves on from there and also fires
            // signals at 0, on every pass.
            m_time = 0;
            m_firedStart = true;
            break;
    }
}

void Timeline::awake() {
    if (m_playOnAwake) play();
}

void Timeline::update() { advance(m_unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Disabling rewinds and raises stopped, so it is not a pause.
void Timeline::onDisable() { stop(); }

void Timeline::onDestroy() {
    // Uses stopGraph so the tracks still reset, but stopped is not raised during destruction.
    if (m_built) stopGraph();
}

}  // namespace engine
