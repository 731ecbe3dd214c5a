/*
 * Plays sources through an SDL audio device. Clips are decoded to stereo float samples, cached by
 * file path, and a playing source with decoded sound has a voice in m_voices. Game calls change
 * the voices while SDL's audio thread mixes them through callback, so m_mutex guards the map. The
 * mixer never touches an AudioSource: it moves voice positions and marks voices as ended, and the
 * next update carries both back to the sources.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/audio/sdl/VorbisDecoder.h"
#include "engine/platform/SdlContext.h"

namespace engine::sdl {
namespace {
// Not covered by m_mutex, so decode and clearDecodeCache must not run at the same time on
// different threads.
std::map<std::string, std::shared_ptr<const Pcm>>& cache() {
    static auto* c = new std::map<std::string, std::shared_ptr<const Pcm>>;
    return *c;
}

// Mono goes to both sides; of more than two channels only the first two are kept. The rate is left
// alone, since mix resamples.
std::shared_ptr<Pcm> toStereo(const float* data, int64_t frames, int channels, int frequency) {
    auto pcm = std::make_shared<Pcm>();
    pcm->frequency = frequency;
    pcm->samples.resize(static_cast<size_t>(frames) * 2);
    for (int64_t f = 0; f < frames; ++f) {
        const float* in = data + f * channels;
        pcm->samples[f * 2] = in[0];
        pcm->samples[f * 2 + 1] = channels > 1 ? in[1] : in[0];
    }
    return pcm;
}

std::shared_ptr<Pcm> decodeWav(const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) return nullptr;
    SDL_AudioCVT cvt;
    // Only the sample format changes; channels and rate are the same on both sides of the
    // conversion.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(buf);
        return nullptr;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate size, len
    // times len_mult.
    std::vector<Uint8> work(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
    std::copy_n(buf, len, work.data());
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    // The size after conversion counts: 4000 bytes of 16-bit stereo become 8000 bytes of float,
    // which is 1000 frames.
    int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
    int64_t frames = bytes / static_cast<int>(sizeof(float) * spec.channels);
    return toStereo(reinterpret_cast<const float*>(work.data()), frames, spec.channels, spec.freq);
}

std::shared_ptr<Pcm> decodeOgg(const std::string& file) {
    int channels = 0, rate = 0;
    std::vector<float> data;
    if (!decodeVorbisFile(file, channels, rate, data) || channels <= 0) return nullptr;
    return toStereo(data.data(), static_cast<int64_t>(data.size() / channels), channels, rate);
}
}  // namespace

std::shared_ptr<const Pcm> SdlAudioBackend::decode(const AudioClip& clip) {
    std::string file = clip.file().string();
    // A clip made without a file gets no voice, and update then only keeps its time.
    if (file.empty()) return nullptr;
    auto& c = cache();
    if (auto it = c.find(file); it != c.end()) return it->second;
    std::string ext = clip.file().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    std::shared_ptr<Pcm> pcm = ext == ".ogg" ? decodeOgg(file) : decodeWav(file);
    if (!pcm) Log::warning("Sound could not be decoded, it plays silent: " + file);
    // A failure is cached as null too, so a bad file is read and warned about once until the cache
    // is cleared.
    c[file] = pcm;
    return pcm;
}

// Voices share ownership of their samples, so sounds that are playing go on.
void SdlAudioBackend::clearDecodeCache() { cache().clear(); }

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::openDevice() {
    if (!SdlContext::ensureAudio()) return nullptr;
    auto backend = std::make_unique<SdlAudioBackend>(48000);
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::callback;
    // SDL keeps this raw pointer, so the back end has to stay at its heap address while the device
    // is open.
    want.userdata = backend.get();
    // Only the rate may differ from the request; callback and mix rely on getting float stereo.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        Log::warning(std::string("Sound is off: no sound device (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Set before the device is unpaused below, because mix divides by it on the audio thread.
    backend->m_frequency = have.freq;
    backend->m_device = dev;
    SDL_PauseAudioDevice(dev, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(int frequency) : m_frequency(frequency > 0 ? frequency : 48000) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Members are destroyed after this body, so the callback can no longer reach the voices or the
    // mutex by then.
    if (m_device) SDL_CloseAudioDevice(m_device);  // waits for the callback to finish
}

// len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
void SdlAudioBackend::callback(void* self, unsigned char* stream, int len) {
    static_cast<SdlAudioBackend*>(self)->mix(reinterpret_cast<float*>(stream),
                                             len / static_cast<int>(sizeof(float) * 2));
}

void SdlAudioBackend::setDevicePaused(bool paused) {
    if (m_device) SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

size_t SdlAudioBackend::voiceCount() const {
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

void SdlAudioBackend::onPlay(AudioSource& s) {
    // Decoded before taking the lock: a first play reads a whole file, and the audio thread would
    // have to wait for it.
    auto pcm = s.clip() ? decode(*s.clip()) : nullptr;
    std::lock_guard lock(m_mutex);
    if (!pcm) {
        // Drops the voice of an earlier play, so the old sound does not go on under a clip that
        // cannot be heard.
        m_voices.erase(&s);
        return;
    }
    Voice v;
    v.pcm = std::move(pcm);
    v.position = static_cast<double>(s.timeSamples());
    v.volume = s.volume();
    v.loop = s.loop();
    // Replaces any voice the source had. Its position counts frames of the clip, not of the
    // device.
    m_voices[&s] = std::move(v);
}

void SdlAudioBackend::onStop(AudioSource& s) {
    std::lock_guard lock(m_mutex);
    m_voices.erase(&s);
}

void SdlAudioBackend::onPause(AudioSource& s) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_voices.find(&s); it != m_voices.end()) it->second.paused = true;
}

void SdlAudioBackend::onResume(AudioSource& s) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_voices.find(&s); it != m_voices.end()) it->second.paused = false;
}

void SdlAudioBackend::onSeek(AudioSource& s) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_voices.find(&s); it != m_voices.end()) {
        it->second.position = static_cast<double>(s.timeSamples());
        // A seek that comes after the mixer reached the end, but before update noticed, keeps the
        // voice alive.
        it->second.ended = false;
    }
}

void SdlAudioBackend::onRemoved(AudioSource& s) {
    std::lock_guard lock(m_mutex);
    m_voices.erase(&s);
}

void SdlAudioBackend::update(float dt) {
    std::vector<AudioSource*> ended;
    {
        std::lock_guard lock(m_mutex);
        for (AudioSource* s : AudioSource::all()) {
            auto it = m_voices.find(s);
            if (it == m_voices.end()) {
                s->advance(dt);  // nothing to hear: keep time like the silent back end
                continue;
            }
            Voice& v = it->second;
            // The setters for volume and loop do not call the back end, so a change reaches the
            // mixer here, at the next update.
            v.volume = s->volume();
            v.loop = s->loop();
            if (v.ended) {
                ended.push_back(s);
                m_voices.erase(it);
            } else if (s->isPlaying()) {
                s->backendSetPosition(static_cast<int64_t>(v.position));
            }
        }
    }
    // Sources are told after the lock is released. Their voices are already gone, so an end is
    // reported once.
    for (AudioSource* s : ended) s->backendEnded();
}

void SdlAudioBackend::mix(float* out, int frames) {
    // Voices are added onto the buffer, so it must start as silence; with no voices it stays that
    // way.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    std::lock_guard lock(m_mutex);
    for (auto& [src, v] : m_voices) {
        if (v.paused || v.ended || !v.pcm) continue;
        const Pcm& p = *v.pcm;
        int64_t n = p.frames();
        if (n <= 0) {
            v.ended = true;
            continue;
        }
        // Clip frames per output frame: a 44100 Hz clip on a 48000 Hz device moves 0.91875 each
        // time.
        const double step = static_cast<double>(p.frequency) / m_frequency;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= static_cast<double>(n)) {
                // The voice stops within the buffer and the rest of its share stays silent.
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                // Keeps the overshoot for a smooth loop: 1000.5 in a clip of 1000 frames becomes
                // 0.5.
                v.position = std::fmod(v.position, static_cast<double>(n));
            }
            auto i = static_cast<int64_t>(v.position);
            float t = static_cast<float>(v.position - static_cast<double>(i));
            // The sound is interpolated: position 10.25 takes 0.75 of frame 10 and 0.25 of frame
            // 11. The last frame blends into the first when looping, otherwise into itself.
            int64_t j = i + 1 < n ? i + 1 : (v.loop ? 0 : i);
            out[f * 2] += (p.samples[i * 2] * (1 - t) + p.samples[j * 2] * t) * v.volume;
            out[f * 2 + 1] += (p.samples[i * 2 + 1] * (1 - t) + p.samples[j * 2 + 1] * t) * v.volume;
            v.position += step;
        }
    }
    // Clamped once all voices are summed: two at 0.8 make 1.6, which becomes 1.
    for (int k = 0; k < frames * 2; ++k) out[k] = std::clamp(out[k], -1.f, 1.f);
}

}  // namespace engine::sdl
