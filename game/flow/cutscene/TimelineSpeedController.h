#pragma once
// Drives the root speed of a timeline from `speed`, which the slow-motion
// track writes, every frame and at once when playback starts. A cut
// scene's speed-up multiplies in (setSpeedUp), so holding the speed-up
// panel during a slow-motion stretch plays it five times faster rather than
// being overwritten by it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/world/Timeline.h"

class TimelineSpeedController : public engine::Component {
public:
    engine::Ref<engine::Timeline> director;  // set in the scene
    float speed = 1;

    void start() override { speed = 1; }
    void update() override { ControllSpeed(); }
    void onDestroy() override;

    void ControllSpeed();
    void SetSpeed(engine::Timeline* timeline);

    float speedUp() const { return m_speedUp; }
    void setSpeedUp(float factor);

private:
    engine::Ref<engine::Timeline> m_subscribed;
    engine::Event<>::Id m_playedId = 0;
    float m_speedUp = 1;
};
