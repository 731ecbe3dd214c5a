#pragma once
// An audio player on an entity: a clip, loop, volume, play/stop/pause/resume
// and the playback position in samples, which the audio back end advances.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
public:
    enum class State { Stopped, Playing, Paused };

    AudioSource();
    ~AudioSource() override;
    void onEnable() override;
    void onDisable() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // A new clip stops the old one and starts at 0.
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    float volume() const { return m_volume; }
    void setVolume(float v);
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool v) { m_playOnAwake = v; }

    void play();  // from the start
    void stop();
    void pause();
    void resume();  // a paused player goes on where it was
    // Playing, not paused, not ended.
    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    State state() const { return m_state; }

    // Position in samples per channel; after a natural end it stays at the clip's length.
    int64_t timeSamples() const { return m_timeSamples; }
    void setTimeSamples(int64_t samples);
    float time() const;

    // Every live player (the back ends walk it).
    static const std::vector<AudioSource*>& all();

    // For the back ends: the position moves, the clip ends.
    void advance(double seconds);
    void backendSetPosition(int64_t samples) { m_timeSamples = samples; }
    void backendEnded();

private:
    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.f;
    bool m_playOnAwake = true;
    State m_state = State::Stopped;
    int64_t m_timeSamples = 0;
    double m_fraction = 0;  // sub-sample remainder of the advance
};

// Where the sound goes. The silent back end plays nothing and moves the
// positions with unscaled time; the desktop one mixes through SDL2.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void onPlay(AudioSource&) {}
    virtual void onStop(AudioSource&) {}
    virtual void onPause(AudioSource&) {}
    virtual void onResume(AudioSource&) {}
    virtual void onSeek(AudioSource&) {}
    virtual void onRemoved(AudioSource&) {}
    // Once a frame with the unscaled frame time.
    virtual void update(float unscaledDeltaTime) = 0;

    static AudioBackend& current();
    // Null goes back to the silent back end.
    static void install(std::unique_ptr<AudioBackend> backend);
    static void reset();
};

class SilentAudioBackend : public AudioBackend {
public:
    void update(float unscaledDeltaTime) override;
};

}  // namespace engine
