/*
 * Reads a skeleton from JSON and plays its animations. parse turns bone names into indices and
 * sorts keys and events by time, which playback relies on. A Skeleton shares that data and holds a
 * pointer into it for the current animation, so new data must clear the animation. update calls
 * advance, which moves the clock, rebuilds m_pose through pose and fires events and completion;
 * the position, slot and bounds queries read m_pose. Handlers may start another animation in the
 * middle of a step, so advance checks after its callbacks that the same one is still playing.
 */
#include "engine/world/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
using nlohmann::json;

// Reads two hex digits per channel after the '#', with alpha left at 255 when the text has seven
// characters. "#FF8000" gives 255, 128, 0, 255, so about (1, 0.5, 0, 1).
std::optional<Color> hexColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = text.substr(i + 1, 2);
        unsigned long n = std::strtoul(pair.c_str(), &end, 16);
        if (!end || *end) return std::nullopt;
        v[i / 2] = static_cast<unsigned>(n);
    }
    return Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
}

// A missing key and a value of another type both give the fallback, not an error.
float number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Gives nullopt for a missing key as well as a malformed one, so parse tests contains first to let
// an absent field keep its default.
std::optional<Vector2> pair(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return std::nullopt;
    return Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Keeps the first failure message; fail returns false so that its result can go straight into
// done.
struct Reader {
    std::string error;
    bool fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
};
}  // namespace

// A linear search that gives -1 for an unknown name. parse also calls it while the list is still
// growing, to spot duplicates and to accept just the parents already read.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Reads bones first, because slots and tracks are resolved to bone indices. A failed check drops
// the partly built data and returns null, with the reason in error if the caller gave one.
std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& text, std::string* error) {
    Reader r;
    auto data = std::make_shared<SkeletonData>();
    // With exceptions off, malformed text gives a discarded value, which then fails the object
    // test.
    const json root = json::parse(text, nullptr, false);
    auto done = [&](bool ok) -> std::shared_ptr<const SkeletonData> {
        if (ok) return data;
        if (error) *error = r.error;
        return nullptr;
    };
    if (!root.is_object()) return done(r.fail("not a JSON object"));

    const json bones = root.value("bones", json::array());
    if (!bones.is_array() || bones.empty()) return done(r.fail("no bones"));
    for (const json& b : bones) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string())
            return done(r.fail("a bone without a name"));
        Bone bone;
        bone.name = b["name"].get<std::string>();
        if (data->findBone(bone.name) >= 0) return done(r.fail("bone " + bone.name + " twice"));
        if (b.contains("parent")) {
            if (!b["parent"].is_string()) return done(r.fail("bone " + bone.name + ": parent is not a name"));
            // The bone itself is not in the list yet, so a parent's index is below its child's and
            // no cycle can form. pose depends on this order.
            bone.parent = data->findBone(b["parent"].get<std::string>());
            if (bone.parent < 0) return done(r.fail("bone " + bone.name + ": its parent must come first"));
        }
        bone.position = {number(b, "x", 0), number(b, "y", 0)};
        data->bones.push_back(std::move(bone));
    }

    for (const json& s : root.value("slots", json::array())) {
        if (!s.is_object()) return done(r.fail("a slot is not an object"));
        Slot slot;
        slot.name = s.value("name", std::string());
        slot.bone = data->findBone(s.value("bone", std::string()));
        if (slot.bone < 0) return done(r.fail("slot " + slot.name + ": unknown bone"));
        slot.sprite = s.value("sprite", std::string());
        if (s.contains("size")) {
            auto size = pair(s, "size");
            if (!size || size->x < 0 || size->y < 0) return done(r.fail("slot " + slot.name + ": bad size"));
            slot.size = *size;
        }
        if (s.contains("offset")) {
            auto offset = pair(s, "offset");
            if (!offset) return done(r.fail("slot " + slot.name + ": bad offset"));
            slot.offset = *offset;
        }
        if (s.contains("color")) {
            auto c = s["color"].is_string() ? hexColor(s["color"].get<std::string>()) : std::nullopt;
            if (!c) return done(r.fail("slot " + slot.name + ": bad color"));
            slot.color = *c;
        }
        data->slots.push_back(std::move(slot));
    }

    for (const json& a : root.value("animations", json::array())) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
            return done(r.fail("an animation without a name"));
        Animation anim;
        anim.name = a["name"].get<std::string>();
        anim.duration = number(a, "duration", 0);
        // The negated comparison rejects NaN as well as negative values.
        if (!(anim.duration >= 0) || !std::isfinite(anim.duration))
            return done(r.fail("animation " + anim.name + ": bad duration"));
        anim.loop = a.value("loop", false);
        for (const json& e : a.value("events", json::array())) {
            if (!e.is_object() || !e.contains("name")) return done(r.fail("animation " + anim.name + ": bad event"));
            // Times are pulled into the animation's span so that the event can still be reached:
            // with a duration of 2, an event at 3 moves to 2.
            anim.events.push_back(
                {e.value("name", std::string()), std::clamp(number(e, "time", 0), 0.f, anim.duration)});
        }
        // A stable sort keeps events with equal times in file order, which is also the order they
        // fire in.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
        const json tracks = a.value("bones", json::object());
        if (!tracks.is_object()) return done(r.fail("animation " + anim.name + ": bones is not an object"));
        for (auto it = tracks.begin(); it != tracks.end(); ++it) {
            Track track;
            track.bone = data->findBone(it.key());
            if (track.bone < 0) return done(r.fail("animation " + anim.name + ": unknown bone " + it.key()));
            // A key that leaves out an axis takes it from the setup position: for a bone at (1,
            // 2), a key with just x = 3 means (3, 2).
            const Vector2 setup = data->bones[static_cast<size_t>(track.bone)].position;
            if (!it.value().is_array()) return done(r.fail("animation " + anim.name + ": keys are not a list"));
            for (const json& k : it.value()) {
                if (!k.is_object()) return done(r.fail("animation " + anim.name + ": bad key"));
                track.keys.push_back({number(k, "time", 0), {number(k, "x", setup.x), number(k, "y", setup.y)}});
            }
            // pose searches neighbouring keys and needs ascending times; of two keys at the same
            // time, the one later in the file stays later.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const Key& x, const Key& y) { return x.time < y.time; });
            anim.tracks.push_back(std::move(track));
        }
        data->animations.push_back(std::move(anim));
    }
    return done(true);
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& path) {
    auto text = Resources::loadText(path);
    if (!text) {
        Log::error("Skeleton " + path + " is not found");
        return nullptr;
    }
    std::string why;
    auto data = parse(text->text, &why);
    if (!data) Log::error("Skeleton " + path + " is not valid: " + why);
    return data;
}

// A failed load still replaces the old data, with null, and so empties the pose.
bool Skeleton::setSkeletonData(const std::string& path) {
    auto data = SkeletonData::load(path);
    setSkeletonData(data);
    return data != nullptr;
}

void Skeleton::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    // m_animation may point into the data just released, so it is reset before pose runs.
    clearAnimation();
}

// Starts from time 0 and drops the queue. An unknown name changes nothing, so the current
// animation plays on. A given loop value overrides the animation's own flag.
bool Skeleton::setAnimation(const std::string& name, std::optional<bool> loop) {
    const SkeletonData::Animation* anim = m_data ? m_data->findAnimation(name) : nullptr;
    if (!anim) {
        Log::warning("Skeleton: no animation " + name);
        return false;
    }
    m_queue.clear();
    m_animation = anim;
    m_animationName = name;
    m_loop = loop.value_or(anim->loop);
    m_time = 0;
    m_complete = false;
    // Posed before the events fire, so a handler that asks for a bone position sees the new
    // animation.
    pose();
    // Events at the very start belong to this start.
    fireEvents(-1.f, 0.f, true);
    return true;
}

bool Skeleton::addAnimation(const std::string& name, std::optional<bool> loop) {
    if (!m_data || !m_data->findAnimation(name)) {
        Log::warning("Skeleton: no animation " + name);
        return false;
    }
    // With nothing playing, or the last animation finished, no later completion would take the
    // entry from the queue, so it starts at once.
    if (!m_animation || m_complete) return setAnimation(name, loop);
    m_queue.push_back({name, loop});
    return true;
}

void Skeleton::clearAnimation() {
    m_queue.clear();
    m_animation = nullptr;
    m_animationName.clear();
    m_time = 0;
    m_complete = false;
    pose();
}

void Skeleton::update() { advance(m_unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// The window leaves out from, so an event on the border of two steps fires once: one at 0.5 fires
// in the step 0 to 0.5 and not in 0.5 to 1. Passing -1 as from lets events at time 0 through.
void Skeleton::fireEvents(float from, float to, bool includeEnd) {
    if (!m_animation) return;
    for (const auto& e : m_animation->events) {
        bool passed = e.time > from && (includeEnd ? e.time <= to : e.time < to);
        if (passed) m_onEvent.invoke(e.name);
    }
}

// Moves the clock by the scaled step and fires what it passes. A zero, negative or non-finite step
// does nothing, so a time scale of 0 pauses.
void Skeleton::advance(float dt) {
    if (!m_animation || m_complete) return;
    dt *= m_timeScale;
    if (!(dt > 0) || !std::isfinite(dt)) return;
    const float duration = m_animation->duration;
    float from = m_time;
    float to = m_time + dt;
    // A handler may start another animation: stop walking this one then.
    const SkeletonData::Animation* playing = m_animation;
    // A zero duration is handled here even when looping, because the loop below subtracts the
    // duration and would not end.
    if (!m_loop || duration <= 0) {
        if (to >= duration) {
            // The final time, flag and pose are set before the callbacks, so a handler sees the
            // finished state and its addAnimation can start at once.
            m_time = duration;
            m_complete = true;
            pose();
            fireEvents(from, duration, true);
            if (m_animation == playing) m_onComplete.invoke(m_animationName);
            // The next queued one starts where this one ended.
            if (m_animation == playing && m_complete && !m_queue.empty()) {
                Queued next = m_queue.front();
                m_queue.erase(m_queue.begin());
                // setAnimation clears the queue, so the entries after the next one are set aside
                // and put back.
                auto rest = std::move(m_queue);
                setAnimation(next.name, next.loop);
                m_queue = std::move(rest);
            }
            return;
        }
        m_time = to;
        pose();
        fireEvents(from, to, true);
        return;
    }
    // Looping: every pass over the end fires the rest of the events, then the completion.
    while (to >= duration && m_animation == playing) {
        // With duration 1, time 0.75 and a step of 1.5, to is 2.25: the first pass fires events
        // after 0.75 up to 1, the second those after 0 up to 1, and 0.25 is left for the code
        // after the loop.
        fireEvents(from, duration, true);
        if (m_animation != playing) return;
        m_onComplete.invoke(m_animationName);
        to -= duration;
        from = 0;
        if (m_animation != playing) return;
        // Events at time 0 open the next pass.
        fireEvents(-1.f, 0.f, true);
    }
    if (m_animation != playing) return;
    m_time = to;
    pose();
    fireEvents(from, to, true);
}

// Starts from the setup positions, replaces those of animated bones with the value at m_time, then
// adds parents to children. Bones have positions only, with no rotation or scale.
void Skeleton::pose() {
    m_pose.clear();
    if (!m_data) return;
    std::vector<Vector2> local;
    local.reserve(m_data->bones.size());
    for (const auto& b : m_data->bones) local.push_back(b.position);
    if (m_animation) {
        for (const auto& track : m_animation->tracks) {
            const auto& keys = track.keys;
            if (keys.empty()) continue;
            // Before the first key the track holds the first key's position, and from the last key
            // on it holds the last.
            Vector2 value = keys.front().position;
            if (m_time >= keys.back().time) {
                value = keys.back().position;
            } else {
                for (size_t i = 0; i + 1 < keys.size(); ++i) {
                    const auto& a = keys[i];
                    const auto& b = keys[i + 1];
                    // The end is excluded, so two keys with the same time make a jump: from that
                    // time on the later one counts.
                    if (m_time >= a.time && m_time < b.time) {
                        const float span = b.time - a.time;
                        const float t = span > 0 ? (m_time - a.time) / span : 1.f;
                        // Keys at time 1 with x = 0 and time 3 with x = 4 give, at time 1.5, t =
                        // 0.25 and x = 1.
                        value = a.position + (b.position - a.position) * t;
                        break;
                    }
                }
            }
            local[static_cast<size_t>(track.bone)] = value;
        }
    }
    m_pose.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        const int parent = m_data->bones[i].parent;
        // The parent's entry is already final because parents come first. A parent at (1, 2) and a
        // local (0, 3) give (1, 5).
        m_pose[i] = parent >= 0 ? m_pose[static_cast<size_t>(parent)] + local[i] : local[i];
    }
}

// The result is in the skeleton's own space; nullopt means no data or an unknown bone.
std::optional<Vector2> Skeleton::bonePosition(const std::string& bone) const {
    if (!m_data) return std::nullopt;
    const int i = m_data->findBone(bone);
    if (i < 0 || static_cast<size_t>(i) >= m_pose.size()) return std::nullopt;
    return m_pose[static_cast<size_t>(i)];
}

std::optional<Vector3> Skeleton::boneWorldPosition(const std::string& bone) const {
    auto p = bonePosition(bone);
    if (!p || !entity()) return std::nullopt;
    // The flat pose is put at z = 0 and taken to the world by the entity's transform.
    return transform()->transformPoint({p->x, p->y, 0});
}

// The rectangle is centred on the bone plus the offset: bone (1, 2), offset (0, 1) and size (2, 4)
// give the corner (0, 1). An index out of range gives an empty rectangle.
Rect Skeleton::slotRect(size_t slot) const {
    if (!m_data || slot >= m_data->slots.size()) return {};
    const auto& s = m_data->slots[slot];
    const size_t bone = static_cast<size_t>(s.bone);
    const Vector2 centre = (bone < m_pose.size() ? m_pose[bone] : Vector2{}) + s.offset;
    return {centre.x - s.size.x * 0.5f, centre.y - s.size.y * 0.5f, s.size.x, s.size.y};
}

Rect Skeleton::bounds() const {
    if (!m_data || m_pose.empty()) return {};
    // The limits start reversed so that the first point replaces them. lowest is needed for the
    // maximum, as min would be the smallest positive float.
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    auto grow = [&](float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    // Without slots the box spans the bone points, so a single bone gives a box of zero size.
    if (m_data->slots.empty()) {
        for (const Vector2& p : m_pose) grow(p.x, p.y);
    } else {
        for (size_t i = 0; i < m_data->slots.size(); ++i) {
            const Rect r = slotRect(i);
            grow(r.x, r.y);
            grow(r.x + r.width, r.y + r.height);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
