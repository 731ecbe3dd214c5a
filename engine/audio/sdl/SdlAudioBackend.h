#pragma once
// The desktop sound: the engine's audio sources mixed through an SDL audio
// device. Clips decode once (WAV through SDL, Ogg Vorbis through
// stb_vorbis) to stereo float at their own rate and are resampled while
// mixing. The mixer runs on SDL's audio thread; the sources are only read
// and written on the main thread (in update), so the mixer sees copies.
// A source whose clip has no decodable data moves with time, as in the
// silent back end.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace engine::sdl {

struct Pcm {
    int frequency = 44100;
    std::vector<float> samples;  // interleaved stereo
    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

class SdlAudioBackend : public AudioBackend {
public:
    // A back end on the default device of the environment's driver; null without one.
    static std::unique_ptr<SdlAudioBackend> openDevice();
    // A back end without a device: only mix() produces sound (tests, capture).
    explicit SdlAudioBackend(int frequency = 48000);
    ~SdlAudioBackend() override;

    void onPlay(AudioSource& s) override;
    void onStop(AudioSource& s) override;
    void onPause(AudioSource& s) override;
    void onResume(AudioSource& s) override;
    void onSeek(AudioSource& s) override;
    void onRemoved(AudioSource& s) override;
    void update(float unscaledDeltaTime) override;

    // Adds `frames` stereo frames of every playing voice into out (interleaved, cleared first).
    void mix(float* out, int frames);
    int frequency() const { return m_frequency; }
    bool hasDevice() const { return m_device != 0; }
    // The device stops while the application is in the background.
    void setDevicePaused(bool paused);
    size_t voiceCount() const;

    // Decoded data of a clip (cached by file); null when the clip has no readable data.
    static std::shared_ptr<const Pcm> decode(const AudioClip& clip);
    static void clearDecodeCache();

private:
    struct Voice {
        std::shared_ptr<const Pcm> pcm;
        double position = 0;  // in clip frames
        float volume = 1;
        bool loop = false, paused = false, ended = false;
    };
    static void callback(void* self, unsigned char* stream, int len);

    int m_frequency;
    unsigned int m_device = 0;
    mutable std::mutex m_mutex;
    std::unordered_map<const AudioSource*, Voice> m_voices;
};

}  // namespace engine::sdl
