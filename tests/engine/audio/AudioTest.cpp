/*
 * Checks that clip data is read from a WAV header and that a source's position follows elapsed
 * time. The first test writes small files into the harness data directory and loads them by
 * resource path. The second uses a clip without a file, so positions can be worked out from frame
 * deltas alone.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/Harness.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Entity;

namespace {

void writeWav(const std::filesystem::path& p, int rate, int channels, int bits, int frames) {
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t data = static_cast<uint32_t>(frames * channels * bits / 8);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 for the usual headers, 12 for the LIST
    // chunk, then the samples.
    u32(36 + 12 + data);
    f.write("WAVE", 4);
    f.write("LIST", 4);  // a chunk before fmt that must be skipped
    u32(4);
    f.write("INFO", 4);
    f.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    f.write("data", 4);
    u32(data);
    std::string zeros(data, '\0');
    f.write(zeros.data(), data);
}

TEST(AudioClipTest, WavHeaderGivesRateChannelsAndLengthByResourcePath) {
    engine::testing::Harness h;
    auto root = h.dataDir() / "res";
    std::filesystem::create_directories(root / "Sound");
    writeWav(root / "Sound/Splash.wav", 22050, 2, 16, 11025);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load() reads it.
    std::ofstream(root / "Sound/Broken.wav") << "not a wave";
    engine::Resources::setRoot(root);
    auto clip = AudioClip::load("Sound/Splash");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Splash");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 11025);
    // 11025 frames at 22050 Hz last 0.5 s.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(AudioClip::load("Sound/Missing"), nullptr);
    EXPECT_EQ(AudioClip::load("Sound/Broken"), nullptr);
    // The root is shared state, so it is put back for later tests.
    engine::Resources::setRoot(engine::Resources::builtInRoot());
}

TEST(AudioSourceTest, SilentBackEndMovesPositionsWithUnscaledTime) {
    engine::testing::Harness h;
    Entity* e = Entity::create("Speaker");
    auto* s = e->addComponent<AudioSource>();
    s->setClip(AudioClip::create("Beep", 1000, 1, 1000));  // one second
    s->play();
    h.runFrame(0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 250);
    s->pause();
    h.runFrame(0.25f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 250);
    s->resume();
    engine::Time::setTimeScale(0.f);  // audio is not game time
    // 250 + 0.5 s * 1000 Hz = 750, although game time stands still.
    h.runFrame(0.5f);
    EXPECT_EQ(s->timeSamples(), 750);
    // 750 + 500 would be 1250; without a loop the position stops at 1000.
    h.runFrame(0.5f);
    // A natural end: stopped, the position left at the length.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 1000);
    s->play();
    EXPECT_EQ(s->timeSamples(), 0);
    s->setLoop(true);
    // Five quarters of a second make 1250 samples, which wrap to 250.
    h.runFrames(5, 0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 250);
    s->stop();
    EXPECT_EQ(s->timeSamples(), 0);
}

}  // namespace
