/*
 * Drives the SDL mixer by hand and checks both the samples it produces and the positions its
 * sources report. AudioRig installs a backend, loads a generated tone and gives it to one source;
 * its mix() stands in for the audio callback followed by the main-thread update. The later tests
 * cover clips without data, opening a device, the output when no sound card is there, and a
 * shipped Ogg clip. Each installed backend is reset before its harness goes away.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/platform/SdlContext.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A 16-bit mono WAV holding a constant level (so a mixed frame shows volume and position at a glance).
std::filesystem::path writeWav(const std::filesystem::path& dir, const std::string& name, int rate, int frames,
                               int16_t level) {
    auto file = dir / name;
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // One mono frame is a single 16-bit sample, so two bytes.
    uint32_t data = static_cast<uint32_t>(frames) * 2;
    f.write("RIFF", 4);
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(data);
    // The first half at the level, the second half at minus the level.
    for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i < frames / 2 ? level : -level));
    return file;
}

// h is the first member and so dies last, after the destructor body has reset the backend. The
// mixer pointer does not own: it is valid until that reset.
struct AudioRig {
    engine::testing::Harness h;
    sdl::SdlAudioBackend* mixer;
    AudioSource* source;
    std::vector<float> out;
    AudioRig(int deviceRate = 8000, int clipFrames = 800) {
        // Drops what earlier tests decoded, so the clip written here is decoded afresh.
        sdl::SdlAudioBackend::clearDecodeCache();
        auto backend = std::make_unique<sdl::SdlAudioBackend>(deviceRate);
        // Taken before the move, since ownership then passes to AudioBackend.
        mixer = backend.get();
        AudioBackend::install(std::move(backend));
        // 800 frames at 8000 Hz last 0.1 s. Level 16384 of 32768 mixes as 0.5 for the first 400
        // frames and as -0.5 for the rest.
        auto clip = AudioClip::loadFile(writeWav(h.dataDir(), "tone.wav", 8000, clipFrames, 16384));
        EXPECT_NE(clip, nullptr);
        Entity* e = Entity::create("Speaker");
        source = e->addComponent<AudioSource>();
        source->setPlayOnAwake(false);
        source->setClip(clip);
    }
    ~AudioRig() { AudioBackend::reset(); }
    // Mixes n frames and runs the main-thread update.
    float mix(int n) {
        // 9 lies far outside the expected output, so a sample the mixer failed to write stands
        // out.
        out.assign(static_cast<size_t>(n) * 2, 9.f);
        mixer->mix(out.data(), n);
        // Zero elapsed time: any movement reported here comes from mixed frames and not from the
        // clock.
        mixer->update(0);
        // The output is interleaved stereo, so this is the left sample of the last frame; n must
        // be at least 1.
        return out[static_cast<size_t>(n - 1) * 2];
    }
};

TEST(SdlAudio, MixesWithVolumeAndReportsThePositionInClipSamples) {
    AudioRig r;
    r.source->setVolume(0.5f);
    r.source->play();
    float last = r.mix(100);
    // Level 0.5 times volume 0.5.
    EXPECT_NEAR(r.out[0], 0.25f, 1e-3);
    EXPECT_NEAR(r.out[1], 0.25f, 1e-3);  // mono goes to both channels
    EXPECT_NEAR(last, 0.25f, 1e-3);
    EXPECT_EQ(r.source->timeSamples(), 100);
    r.source->setVolume(1.f);
    r.mix(10);  // the new volume reaches the mixer at the next update
    EXPECT_NEAR(r.mix(10), 0.5f, 1e-3);
    // 100 + 10 + 10; changing the volume does not disturb the position.
    EXPECT_EQ(r.source->timeSamples(), 120);
}

TEST(SdlAudio, PauseHoldsResumeContinuesSeekMoves) {
    AudioRig r;
    r.source->play();
    r.mix(100);
    r.source->pause();
    EXPECT_FLOAT_EQ(r.mix(50), 0.f);
    EXPECT_EQ(r.source->timeSamples(), 100);
    r.source->resume();
    r.mix(50);
    EXPECT_EQ(r.source->timeSamples(), 150);
    // The sign flips at frame 400, so 600 must give -0.5.
    r.source->setTimeSamples(600);  // into the negative half
    EXPECT_NEAR(r.mix(10), -0.5f, 1e-3);
    EXPECT_EQ(r.source->timeSamples(), 610);
    r.source->stop();
    EXPECT_FLOAT_EQ(r.mix(10), 0.f);
    // The stopped voice has been released by the update inside the last mix.
    EXPECT_EQ(r.mixer->voiceCount(), 0u);
}

TEST(SdlAudio, AClipEndsOrLoops) {
    {
        AudioRig r;
        r.source->play();
        r.mix(790);
        EXPECT_TRUE(r.source->isPlaying());
        // Ten frames are left, so the clip ends inside this block: frame 20 is silent and the
        // position stops at 800, not 890.
        r.mix(100);
        EXPECT_FLOAT_EQ(r.out[20 * 2], 0.f);  // silence after the end
        EXPECT_FALSE(r.source->isPlaying());
        EXPECT_EQ(r.source->timeSamples(), 800);
    }
    {
        AudioRig r;
        r.source->setLoop(true);
        r.source->play();
        r.mix(790);
        EXPECT_NEAR(r.mix(20), 0.5f, 1e-3);  // 810 wraps to 10, the first half again
        EXPECT_TRUE(r.source->isPlaying());
        EXPECT_EQ(r.source->timeSamples(), 10);
    }
}

TEST(SdlAudio, ResamplesToTheDeviceRate) {
    AudioRig r(16000);
    r.source->play();
    r.mix(200);  // 200 device frames are 100 clip frames at half the rate
    EXPECT_EQ(r.source->timeSamples(), 100);
}

TEST(SdlAudio, ClipsWithoutDataMoveWithTimeLikeTheSilentBackEnd) {
    engine::testing::Harness h;
    // No rig here: the clip has no file, and mix() is not called at all.
    AudioBackend::install(std::make_unique<sdl::SdlAudioBackend>(8000));
    Entity* e = Entity::create("Speaker");
    auto* s = e->addComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setClip(AudioClip::create("generated", 8000, 1, 8000));
    s->play();
    AudioBackend::current().update(0.25f);
    // 0.25 s * 8000 Hz = 2000, moved by the time given to update().
    EXPECT_EQ(s->timeSamples(), 2000);
    EXPECT_EQ(sdl::SdlAudioBackend::decode(*s->clip()), nullptr);  // no file behind it
    AudioBackend::reset();
}

TEST(SdlAudio, OpensTheDummyDevice) {
    engine::testing::Harness h;
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto dev = sdl::SdlAudioBackend::openDevice();
    if (!dev) GTEST_SKIP() << "no SDL audio driver here";
    EXPECT_TRUE(dev->hasDevice());
    EXPECT_GT(dev->frequency(), 0);
    dev->setDevicePaused(true);
}

// Here there is no sound card: ALSA must not talk to the terminal, and one
// line of ours says that the game is silent.
TEST(SdlAudio, WithoutASoundCardOnlyOneLineSaysSoundIsOff) {
    engine::testing::Harness h;
    engine::testing::LogCapture log;
    // SDL picks its driver when audio starts, so audio is shut down before the variable changes.
    sdl::SdlContext::quitAudio();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);

    // Text buffered so far belongs to the terminal, so it goes out before the descriptor is
    // swapped.
    std::fflush(stderr);
    FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    const int terminal = dup(2);
    // Redirects the descriptor itself, which also catches what a C library writes to stderr.
    dup2(fileno(sink), 2);
    auto dev = sdl::SdlAudioBackend::openDevice();
    // Flushed again while descriptor 2 still points at the file, or the tail would reach the
    // terminal.
    std::fflush(stderr);
    dup2(terminal, 2);
    close(terminal);
    std::string printed;
    // Descriptor 2 shared its file offset with sink, so reading has to start over from the
    // beginning.
    std::rewind(sink);
    for (int c; (c = std::fgetc(sink)) != EOF;) printed += static_cast<char>(c);
    std::fclose(sink);

    const bool opened = dev != nullptr;
    dev.reset();
    // Shut down again so that the next test does not inherit the alsa driver.
    sdl::SdlContext::quitAudio();
    // A variable that was unset is removed again, which differs from setting it to nothing.
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    // Skipping waits until stderr and the environment are restored.
    if (opened) GTEST_SKIP() << "a sound device opened here";
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    size_t lines = 0;
    for (char c : printed) lines += c == '\n';
    EXPECT_EQ(lines, 1u) << printed;
    EXPECT_EQ(log.count("Sound is off"), 1u);
}

}  // namespace

// A shipped Ogg Vorbis clip: its header's length is the decoded length, and it
// plays through the mixer to its last sample or loops back to its first.
TEST(SdlAudio, PlaysAShippedOggClipThroughTheMixer) {
    engine::testing::Harness h;
    sdl::SdlAudioBackend::clearDecodeCache();
    auto backend = std::make_unique<sdl::SdlAudioBackend>(44100);
    auto* mixer = backend.get();
    AudioBackend::install(std::move(backend));
    auto clip = AudioClip::load("Sound/SE/SeGetCoin");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    auto pcm = sdl::SdlAudioBackend::decode(*clip);
    ASSERT_NE(pcm, nullptr);
    EXPECT_EQ(pcm->frames(), clip->samples());
    // More than 0.2 s at 44100 Hz is over 8820 frames, so the 4096-frame block and the loop check
    // below both fit inside the clip.
    EXPECT_GT(clip->length(), 0.2f);
    EXPECT_LT(clip->length(), 1.f);

    Entity* e = Entity::create("Speaker");
    auto* source = e->addComponent<AudioSource>();
    source->setPlayOnAwake(false);
    source->setClip(clip);
    source->play();
    std::vector<float> out(2 * 4096);
    mixer->mix(out.data(), 4096);
    mixer->update(0);
    float loudest = 0;
    for (float s : out) loudest = std::max(loudest, std::fabs(s));
    EXPECT_GT(loudest, 0.3f) << "the coin's first blip is heard";
    EXPECT_EQ(source->timeSamples(), 4096);
    int64_t left = clip->samples() - 4096;
    // 100 frames more than the clip has left. The fill of 1 proves that the silence at the end was
    // written, not left over.
    out.assign(2 * static_cast<size_t>(left + 100), 1.f);
    mixer->mix(out.data(), static_cast<int>(left + 100));
    mixer->update(0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), clip->samples());
    EXPECT_FLOAT_EQ(out[out.size() - 2], 0.f) << "silence after the end";

    source->setLoop(true);
    source->play();
    // 300 frames from here: 100 reach the end and 200 play from the start, so the position is 200.
    source->setTimeSamples(clip->samples() - 100);
    out.assign(2 * 300, 0.f);
    mixer->mix(out.data(), 300);
    mixer->update(0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 200);
    AudioBackend::reset();
}
