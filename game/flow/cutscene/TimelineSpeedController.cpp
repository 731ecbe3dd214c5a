/*
 * Passes speed times the speed-up factor to the director timeline, on each update, on a new factor
 * and when playback starts.
 */
#include "game/flow/cutscene/TimelineSpeedController.h"

void TimelineSpeedController::ControllSpeed() {
    engine::Timeline* t = director.get();
    if (t && m_subscribed.get() != t) {
        // The old timeline must be let go before m_playedId is overwritten, since that id is
        // needed to unsubscribe.
        if (engine::Timeline* old = m_subscribed.get()) old->played().unsubscribe(m_playedId);
        engine::Ref<TimelineSpeedController> self(this);
        m_playedId = t->played().subscribe([self] {
            if (TimelineSpeedController* c = self.get()) c->SetSpeed(c->director.get());
        });
        m_subscribed = engine::Ref<engine::Timeline>(t);
    }
    SetSpeed(t);
}

void TimelineSpeedController::SetSpeed(engine::Timeline* timeline) {
    // The factors multiply: a slow-motion speed of 0.1 with a speed-up of 5 runs at 0.5.
    if (timeline && timeline->isGraphValid()) timeline->setRootSpeed(speed * m_speedUp);
}

void TimelineSpeedController::setSpeedUp(float factor) {
    m_speedUp = factor;
    SetSpeed(director.get());
}

void TimelineSpeedController::onDestroy() {
    if (engine::Timeline* old = m_subscribed.get()) old->played().unsubscribe(m_playedId);
}
