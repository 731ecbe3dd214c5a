/*
 * Plays, pauses, stops and fades sounds through a manager and checks which speaker each sound
 * lands on, how loud it is and when it ends. A test builds its own SoundFixture, which registers
 * clips, fetches the manager, gives it a holder entity for music and one for effects, and
 * initializes it, in that order. The test then steps frames with chosen lengths, so fades and clip
 * ends depend on those steps. Results are read directly from the speakers in the manager's two
 * pools, and many checks rely on sounds taking the lowest free speaker.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/time/Time.h"
#include "engine/testing/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/core/sound/SoundManager.h"
#include "framework/core/sound/Speaker.h"

using TLib::SoundType;
using TLib::Speaker;

// Outside the anonymous namespace: the singleton's object is named after it.
class TestSoundManager : public TLib::SoundManager<TestSoundManager> {};

namespace {

// Clips are 1000 samples a second; "Long" lasts 100 s, "Short" 1 s.
struct SoundFixture {
    // Declared first, so the harness exists before the constructor body adds clips and creates
    // entities.
    engine::testing::Harness h;
    TestSoundManager* mgr = nullptr;

    SoundFixture() {
        for (const char* p : {"Sound/Fx", "Sound/Other", "Sound/Music", "Sound/Music2"})
            engine::AudioClip::addClip(p, engine::AudioClip::create(p, 100'000, 1, 1000));
        engine::AudioClip::addClip("Sound/Short", engine::AudioClip::create("Short", 1'000, 1, 1000));
        // Twenty different paths let a test fill the whole effect pool without bringing in the
        // limit on copies of one clip.
        for (int i = 0; i < 20; ++i) {
            std::string p = "Sound/Fx" + std::to_string(i);
            engine::AudioClip::addClip(p, engine::AudioClip::create(p, 100'000, 1, 1000));
        }
        mgr = TestSoundManager::instance();
        engine::Entity* bgm = mgr->entity()->createChild("Bgm");
        engine::Entity* se = mgr->entity()->createChild("SE");
        // The holders have to be set before initialize(), because the speakers are expected as
        // children of these two entities.
        mgr->setHolders(bgm->transform(), se->transform());
        mgr->initialize();
    }
    // The index must lie in 0 to 19. A negative one would turn into a huge size_t in the cast. The
    // pointer is borrowed; the pool keeps ownership.
    Speaker* se(int i) const { return mgr->sePool()[static_cast<size_t>(i)].get(); }
    Speaker* bgm() const { return mgr->bgmPool()[0].get(); }
};

TEST(SoundManagerTest, SpeakersAreBuiltUnderTheirHolders) {
    SoundFixture f;
    // These two sizes are asserted, not just expected, because the lines below index into the
    // pools.
    ASSERT_EQ(f.mgr->bgmPool().size(), 1u);
    ASSERT_EQ(f.mgr->sePool().size(), 20u);
    EXPECT_EQ(f.bgm()->entity()->path(), "TestSoundManager/Bgm/Bgm_Speaker");
    EXPECT_EQ(f.se(19)->entity()->parent()->name(), "SE");
    EXPECT_FALSE(f.se(0)->sound->playOnAwake());
}

TEST(SoundManagerTest, SameClipLimitFadesTheLongestPlayedCopy) {
    SoundFixture f;
    // The 0.1 s steps give the copies different ages: after the loop speaker 0 has played 0.3 s
    // and speaker 2 only 0.1 s, so "longest played" has a single answer.
    for (int i = 0; i < 3; ++i) {
        f.mgr->play("Sound/Fx", SoundType::SE);
        f.h.runFrame(0.1f);
    }
    // Three copies ahead of the free speaker: the fourth is simply added.
    f.mgr->play("Sound/Fx", SoundType::SE, 0.5f);
    f.h.runFrame(0.1f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(f.se(i)->sound->isPlaying()) << i;
    EXPECT_FLOAT_EQ(f.se(0)->sound->volume(), 1.f);

    // Four ahead: the one that has played longest (speaker 0) fades over 0.5 s of
    // unscaled time while the new copy starts on speaker 4.
    engine::Time::setTimeScale(0.f);
    f.mgr->play("Sound/Fx", SoundType::SE, 0.5f);
    EXPECT_TRUE(f.se(4)->sound->isPlaying());
    EXPECT_EQ(f.se(4)->filepath, "Sound/Fx");
    // Halfway through the 0.5 s fade. Only the bounds are checked, so the shape of the fade curve
    // stays free.
    f.h.runFrame(0.25f);
    EXPECT_GT(f.se(0)->sound->volume(), 0.f);
    EXPECT_LT(f.se(0)->sound->volume(), 1.f);
    EXPECT_FLOAT_EQ(f.se(1)->sound->volume(), 1.f);
    // 0.25 + 0.3 = 0.55 s, just past the fade. The speaker must then be stopped and have let go of
    // its clip.
    f.h.runFrame(0.3f);
    EXPECT_FALSE(f.se(0)->sound->isPlaying());
    EXPECT_EQ(f.se(0)->sound->clip(), nullptr);
    EXPECT_TRUE(f.se(1)->sound->isPlaying());
}

TEST(SoundManagerTest, TwentyBusySpeakersDropANewSound) {
    SoundFixture f;
    for (int i = 0; i < 20; ++i) f.mgr->play("Sound/Fx" + std::to_string(i), SoundType::SE);
    f.h.runFrame();
    f.mgr->play("Sound/Other", SoundType::SE);
    EXPECT_FALSE(f.mgr->isPlaying("Sound/Other", SoundType::SE));
    // Unchanged paths show that the dropped sound did not push out a running one.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(f.se(i)->filepath, "Sound/Fx" + std::to_string(i));
    // Once one ends, the next sound takes it.
    f.se(7)->sound->stop();
    f.mgr->play("Sound/Other", SoundType::SE);
    EXPECT_EQ(f.se(7)->filepath, "Sound/Other");
}

TEST(SoundManagerTest, PlayWhilePausedTakesAFreeSpeakerAndStartsPaused) {
    SoundFixture f;
    f.mgr->play("Sound/Music", SoundType::Bgm);
    f.mgr->play("Sound/Fx", SoundType::SE);
    f.h.runFrame();
    f.mgr->pauseAll();  // an advert is showing
    f.mgr->play("Sound/Other", SoundType::SE);
    // The paused effect keeps its speaker; the new one is not heard.
    EXPECT_EQ(f.se(0)->filepath, "Sound/Fx");
    // A paused source is not playing, yet it must not pass for a free speaker. The clip still
    // being set shows that it was not reused.
    EXPECT_NE(f.se(0)->sound->clip(), nullptr);
    EXPECT_EQ(f.se(1)->filepath, "Sound/Other");
    EXPECT_TRUE(f.se(1)->sound->isPaused());
    // isPlaying() answers false for a paused sound even though a speaker holds it.
    EXPECT_FALSE(f.mgr->isPlaying("Sound/Other", SoundType::SE));
    f.h.runFrames(10);
    EXPECT_EQ(f.se(1)->sound->timeSamples(), 0);
    f.mgr->resumeAll();
    EXPECT_TRUE(f.mgr->isPlaying("Sound/Music", SoundType::Bgm));
    EXPECT_TRUE(f.mgr->isPlaying("Sound/Fx", SoundType::SE));
    EXPECT_TRUE(f.mgr->isPlaying("Sound/Other", SoundType::SE));
}

TEST(SoundManagerTest, StopAndIsPlayingPreferThePlayingSpeakerOverAFinishedOne) {
    SoundFixture f;
    f.mgr->play("Sound/Short", SoundType::SE);
    // The first copy reaches 0.5 + 0.6 = 1.1 s, past its 1 s length, while the second is at 0.6 s.
    f.h.runFrame(0.5f);
    f.mgr->play("Sound/Short", SoundType::SE);
    f.h.runFrame(0.6f);  // the first copy has ended, the second plays on
    ASSERT_FALSE(f.se(0)->sound->isPlaying());
    // A finished speaker keeps its path. A search by path that took the first match would find
    // speaker 0 and miss the copy still playing on speaker 1.
    ASSERT_EQ(f.se(0)->filepath, "Sound/Short");
    ASSERT_TRUE(f.se(1)->sound->isPlaying());
    EXPECT_TRUE(f.mgr->isPlaying("Sound/Short", SoundType::SE));
    f.mgr->stop("Sound/Short");
    f.h.runFrame();
    EXPECT_FALSE(f.se(1)->sound->isPlaying());
    EXPECT_FALSE(f.mgr->isPlaying("Sound/Short", SoundType::SE));
    EXPECT_FALSE(f.mgr->isPlaying("Sound/Never", SoundType::SE));
    EXPECT_FALSE(f.mgr->isPlaying("Sound/Short", static_cast<SoundType>(7)));
}

TEST(SoundManagerTest, SwitchingAChannelOffEndsItsFades) {
    SoundFixture f;
    f.mgr->setVolume(SoundType::Bgm, 0.f);
    f.h.runFrame();
    f.mgr->play("Sound/Music", SoundType::Bgm, 0.f, 2.f);  // fades in from 0 over 2 s
    f.h.runFrames(30);
    float mid = f.bgm()->sound->volume();
    EXPECT_GT(mid, 0.f);
    EXPECT_LT(mid, 1.f);
    f.mgr->setActiveBgm(false);
    // Enough frames for the fade to have raised the volume further. It stays at 0 because the
    // switch ended the fade, and the music plays on unheard.
    f.h.runFrames(120);
    EXPECT_FLOAT_EQ(f.bgm()->sound->volume(), 0.f);
    EXPECT_TRUE(f.bgm()->sound->isPlaying());
    // Back on: full volume at once.
    f.mgr->setActiveBgm(true);
    EXPECT_FLOAT_EQ(f.bgm()->sound->volume(), 1.f);
    // A stop fading out when the channel goes off still stops.
    f.mgr->stop("Sound/Music", 2.f);
    f.h.runFrame();
    // Here the switch completes the pending stop immediately; no frame runs before the check.
    f.mgr->setActiveBgm(false);
    EXPECT_FALSE(f.bgm()->sound->isPlaying());
}

TEST(SoundManagerTest, SoundStartedWhileItsChannelWasOffIsHeardOnceItIsBackOn) {
    for (SoundType type : {SoundType::Bgm, SoundType::SE}) {
        SCOPED_TRACE(type == SoundType::Bgm ? "music" : "effects");
        SoundFixture f;
        auto setActive = [&](bool on) { type == SoundType::Bgm ? f.mgr->setActiveBgm(on) : f.mgr->setActiveSE(on); };
        // Taken before anything plays. In a new fixture the first effect goes to speaker 0, so
        // this is the speaker that play() will use.
        Speaker* speaker = type == SoundType::Bgm ? f.bgm() : f.se(0);
        setActive(false);
        f.mgr->play("Sound/Music", type, 0.f, 2.f, true);  // a silent fade-in of 2 s
        f.h.runFrames(30);
        EXPECT_FLOAT_EQ(speaker->sound->volume(), 0.f);
        setActive(true);
        f.h.runFrames(150);
        EXPECT_TRUE(speaker->sound->isPlaying());
        EXPECT_FLOAT_EQ(speaker->sound->volume(), 1.f);
    }
}

TEST(SoundManagerTest, SwitchingAnOnChannelOnAgainLeavesItsFadesRunning) {
    SoundFixture f;
    f.mgr->play("Sound/Music", SoundType::Bgm);
    f.h.runFrame();
    f.mgr->stop("Sound/Music", 2.f);
    f.h.runFrames(10);
    f.mgr->setActiveBgm(true);  // the settings apply the switch they already had
    // Switching from off to on sets full volume, and switching off finishes a pending stop.
    // Repeating "on" must do neither: the music still plays here, and the fade still stops it
    // below.
    EXPECT_TRUE(f.bgm()->sound->isPlaying());
    f.h.runFrames(150);
    EXPECT_FALSE(f.bgm()->sound->isPlaying());
}

TEST(SoundManagerTest, MusicChangesFadeOutOnUnscaledTimeAndChannelOffStartsSilent) {
    SoundFixture f;
    // With the time scale at 0, a fade that counted scaled time would never move on.
    engine::Time::setTimeScale(0.f);
    f.mgr->play("Sound/Music", SoundType::Bgm);
    f.h.runFrame();
    f.mgr->play("Sound/Music2", SoundType::Bgm, 1.f);
    // At 0.5 s of the 1 s fade the old track still holds the only music speaker; at 1.1 s the new
    // one has taken it, standing at sample 0.
    f.h.runFrame(0.5f);
    EXPECT_EQ(f.bgm()->filepath, "Sound/Music");
    f.h.runFrame(0.6f);
    EXPECT_EQ(f.bgm()->filepath, "Sound/Music2");
    EXPECT_TRUE(f.bgm()->sound->isPlaying());
    EXPECT_EQ(f.bgm()->sound->timeSamples(), 0);

    f.mgr->stop(SoundType::Bgm, 2.f);
    f.h.runFrame(1.f);
    EXPECT_TRUE(f.bgm()->sound->isPlaying());
    f.h.runFrame(1.1f);
    EXPECT_FALSE(f.bgm()->sound->isPlaying());

    f.mgr->setActiveBgm(false);
    f.mgr->play("Sound/Music", SoundType::Bgm);
    f.h.runFrame();
    EXPECT_TRUE(f.bgm()->sound->isPlaying());
    EXPECT_FLOAT_EQ(f.bgm()->sound->volume(), 0.f);

    f.mgr->play("Sound/Fx", SoundType::SE);
    f.mgr->play("Sound/Other", SoundType::SE);
    // Stopping effects by type ignores the 2 s: both are silent before another frame runs, unlike
    // the music above.
    f.mgr->stop(SoundType::SE, 2.f);
    EXPECT_FALSE(f.se(0)->sound->isPlaying());
    EXPECT_FALSE(f.se(1)->sound->isPlaying());
}

TEST(SoundManagerTest, MissingClipIsAssertedOnceAndPlaysSilently) {
    SoundFixture f;
    engine::testing::LogCapture cap;
    f.mgr->play("Sound/Nowhere", SoundType::SE);
    f.mgr->play("Sound/Nowhere", SoundType::SE);
    EXPECT_EQ(cap.count("Assertion failed"), 1u);
    EXPECT_FALSE(f.mgr->isPlaying("Sound/Nowhere", SoundType::SE));
    // One cache entry after two plays: the failed look-up is remembered, in step with the single
    // assertion.
    EXPECT_EQ(f.mgr->cachedClipCount(), 1u);
}

TEST(SoundManagerTest, PlayListMovesOnWhenTheMusicEnds) {
    SoundFixture f;
    f.mgr->playBgmList({"Sound/Short", "Sound/Music"});
    EXPECT_EQ(f.bgm()->filepath, "Sound/Short");
    // Four steps of 0.3 s make 1.2 s, enough to outlast the 1 s clip.
    f.h.runFrames(4, 0.3f);
    EXPECT_EQ(f.bgm()->filepath, "Sound/Music");
    // A plain play ends the list.
    f.mgr->play("Sound/Short", SoundType::Bgm);
    f.h.runFrames(2);
    // Again 1.2 s, past the end of the clip. The speaker keeps the finished clip's path, as no
    // list entry replaces it.
    f.h.runFrames(4, 0.3f);
    EXPECT_EQ(f.bgm()->filepath, "Sound/Short");
}

}  // namespace
