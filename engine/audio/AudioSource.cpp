/*
 * Keeps the play state and sample position of each player and reports changes to the installed
 * back end. Players enter a shared registry when constructed and leave it when destroyed; back
 * ends walk it in update to move the positions. State and position are set before the back end is
 * called, so it reads the new values. Registry and back-end slot have no lock.
 */
#include "engine/audio/AudioSource.h"

#include "engine/testing/ResetRegistry.h"
#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {
namespace {
std::vector<AudioSource*>& registry() {
    static auto* r = new std::vector<AudioSource*>;
    return *r;
}
// Starts with the silent back end, and install never leaves it empty, so current() can always
// dereference it.
std::unique_ptr<AudioBackend>& backendSlot() {
    static auto* b = new std::unique_ptr<AudioBackend>(std::make_unique<SilentAudioBackend>());
    return *b;
}
}  // namespace

AudioSource::AudioSource() { registry().push_back(this); }
AudioSource::~AudioSource() {
    std::erase(registry(), this);
    // The back end must forget this player now, as it may have kept its address.
    AudioBackend::current().onRemoved(*this);
}

const std::vector<AudioSource*>& AudioSource::all() { return registry(); }

// Runs at every enable, not just the first: since onDisable stops the player, enabling it again
// starts the clip over.
void AudioSource::onEnable() {
    if (m_playOnAwake && m_clip) play();
}
void AudioSource::onDisable() { stop(); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    // Stopped while m_clip is still the old clip, so the back end sees the one it was playing. The
    // new clip is not started.
    if (m_state != State::Stopped) stop();
    m_clip = std::move(clip);
    m_timeSamples = 0;
    m_fraction = 0;
}

void AudioSource::setVolume(float v) { m_volume = std::clamp(v, 0.f, 1.f); }

// Also restarts a playing or paused player; the back end then gets onPlay with no onStop before
// it.
void AudioSource::play() {
    if (!m_clip) return;
    m_timeSamples = 0;
    m_fraction = 0;
    m_state = State::Playing;
    AudioBackend::current().onPlay(*this);
}

void AudioSource::stop() {
    // After a natural end the state is already Stopped, so the position stays at the clip's
    // length.
    if (m_state == State::Stopped) return;
    m_state = State::Stopped;
    m_timeSamples = 0;
    m_fraction = 0;
    AudioBackend::current().onStop(*this);
}

void AudioSource::pause() {
    if (m_state != State::Playing) return;
    m_state = State::Paused;
    AudioBackend::current().onPause(*this);
}

void AudioSource::resume() {
    if (m_state != State::Paused) return;
    m_state = State::Playing;
    AudioBackend::current().onResume(*this);
}

void AudioSource::setTimeSamples(int64_t samples) {
    int64_t len = m_clip ? m_clip->samples() : 0;
    // With a length of 1000, 1500 becomes 1000 and -5 becomes 0. With no clip or an unknown length
    // only the lower bound holds.
    m_timeSamples = std::max<int64_t>(0, len > 0 ? std::min(samples, len) : samples);
    m_fraction = 0;
    AudioBackend::current().onSeek(*this);
}

float AudioSource::time() const {
    if (!m_clip || m_clip->frequency() <= 0) return 0.f;
    return static_cast<float>(static_cast<double>(m_timeSamples) / m_clip->frequency());
}

void AudioSource::advance(double seconds) {
    if (m_state != State::Playing || !m_clip || seconds <= 0) return;
    // The remainder is carried to avoid drift: 0.0167 s at 44100 Hz is 736.47 samples, so 736 are
    // added and 0.47 waits for the next call.
    double exact = seconds * m_clip->frequency() + m_fraction;
    double whole = std::floor(exact);
    m_fraction = exact - whole;
    int64_t pos = m_timeSamples + static_cast<int64_t>(whole);
    int64_t len = m_clip->samples();
    // A clip of unknown length never ends here. When looping, position 2300 in a clip of 1000
    // becomes 300.
    if (len > 0 && pos >= len) {
        if (m_loop) {
            pos %= len;
        } else {
            m_timeSamples = len;
            backendEnded();
            return;
        }
    }
    m_timeSamples = pos;
}

void AudioSource::backendEnded() {
    // A natural end keeps the position at the length, so watchers see the end.
    m_state = State::Stopped;
    m_fraction = 0;
    if (m_clip && m_clip->samples() > 0) m_timeSamples = m_clip->samples();
}

AudioBackend& AudioBackend::current() { return *backendSlot(); }
void AudioBackend::install(std::unique_ptr<AudioBackend> backend) {
    // Players that are already playing are not announced to the new back end.
    backendSlot() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}
void AudioBackend::reset() { install(nullptr); }
WM_HARNESS_RESET(AudioBackend, [] { AudioBackend::reset(); });

void SilentAudioBackend::update(float dt) {
    // A copy: nothing here adds players, but keep walking safe anyway.
    auto sources = AudioSource::all();
    for (AudioSource* s : sources) s->advance(dt);
}

}  // namespace engine
