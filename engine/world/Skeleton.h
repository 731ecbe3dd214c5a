#pragma once
// A minimal skeletal animation loaded from JSON: bones (translation only,
// each relative to its parent), slots that draw a sprite of the art table
// on a bone, and named animations with a duration, a loop flag, bone keys
// (linear between keys) and named events at times. It advances on game time
// (frozen at time scale 0) or unscaled time, fires its events as the
// playhead passes them, and reports bone positions and the bounds of the
// current pose in skeleton units (world units before the entity's transform).
//
//   { "bones": [ {"name": "root"}, {"name": "head", "parent": "root", "x": 0, "y": 1} ],
//     "slots": [ {"name": "face", "bone": "head", "sprite": "Engine/Fish", "size": [1, 1],
//                 "offset": [0, 0], "color": "#FFFFFF"} ],
//     "animations": [ {"name": "nod", "duration": 1, "loop": true,
//                      "events": [ {"name": "step", "time": 0.5} ],
//                      "bones": { "head": [ {"time": 0, "y": 1}, {"time": 0.5, "y": 1.2} ] } } ] }
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Clone.h"

namespace engine {

struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = -1;  // index into bones, -1 for a root
        Vector2 position;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string sprite;
        Vector2 size{1, 1};
        Vector2 offset;
        Color color = Color::white();
    };
    struct Key {
        float time = 0;
        Vector2 position;
    };
    struct Track {
        int bone = 0;
        std::vector<Key> keys;  // by time
    };
    struct EventKey {
        std::string name;
        float time = 0;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        bool loop = false;
        std::vector<EventKey> events;  // by time
        std::vector<Track> tracks;
    };

    std::vector<Bone> bones;  // parents before children
    std::vector<Slot> slots;  // drawing order
    std::vector<Animation> animations;

    int findBone(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;

    // Null with the reason in error when the text is not a skeleton.
    static std::shared_ptr<const SkeletonData> parse(const std::string& json, std::string* error = nullptr);
    // From the text resource at path; null (logged) when missing or malformed.
    static std::shared_ptr<const SkeletonData> load(const std::string& path);
};

class Skeleton : public Cloneable<Skeleton> {
public:
    // False (logged) when the resource is missing or malformed; the skeleton is then empty.
    bool setSkeletonData(const std::string& path);
    void setSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return m_data; }

    // Starts an animation from its beginning; false (logged) for an unknown name.
    bool setAnimation(const std::string& name, std::optional<bool> loop = std::nullopt);
    // Queues an animation to start when the current one ends (at once when
    // nothing plays); a looping animation never ends, so what is queued
    // behind it waits. setAnimation and clearAnimation drop the queue.
    bool addAnimation(const std::string& name, std::optional<bool> loop = std::nullopt);
    size_t queuedCount() const { return m_queue.size(); }
    // Back to the setup pose, no animation.
    void clearAnimation();
    const std::string& animationName() const { return m_animationName; }
    float trackTime() const { return m_time; }
    bool isLooping() const { return m_loop; }
    bool isComplete() const { return m_complete; }

    bool isUnscaledTime() const { return m_unscaled; }
    void setUnscaledTime(bool unscaled) { m_unscaled = unscaled; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float s) { m_timeScale = s; }

    // An event key passed by the playhead (its name).
    Event<const std::string&>& onEvent() { return m_onEvent; }
    // The animation reached its end (every pass when it loops).
    Event<const std::string&>& onComplete() { return m_onComplete; }

    // The bone in skeleton units; nothing for an unknown bone.
    std::optional<Vector2> bonePosition(const std::string& bone) const;
    std::optional<Vector3> boneWorldPosition(const std::string& bone) const;
    // The box around every slot of the current pose (the bones' points when
    // it has no slots), in skeleton units; empty for an empty skeleton.
    Rect bounds() const;
    // Centre and size of a slot in the current pose.
    Rect slotRect(size_t slot) const;

    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    float alpha() const { return m_color.a; }
    void setAlpha(float a) { m_color.a = a; }
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int o) { m_sortingOrder = o; }

    void update() override;
    // Moves the playhead on by dt seconds, firing what it passes.
    void advance(float dt);

private:
    void pose();
    void fireEvents(float from, float to, bool includeEnd);

    std::shared_ptr<const SkeletonData> m_data;
    const SkeletonData::Animation* m_animation = nullptr;
    std::string m_animationName;
    struct Queued {
        std::string name;
        std::optional<bool> loop;
    };
    std::vector<Queued> m_queue;
    std::vector<Vector2> m_pose;  // bone positions in skeleton units
    float m_time = 0;
    bool m_loop = false;
    bool m_complete = false;
    bool m_unscaled = false;
    float m_timeScale = 1;
    Color m_color = Color::white();
    int m_sortingOrder = 0;
    Event<const std::string&> m_onEvent, m_onComplete;
};

}  // namespace engine
