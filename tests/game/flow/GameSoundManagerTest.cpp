/*
 * Exercises sound playback through GameSoundManager itself, through SoundHelper, and through the
 * click and animation components. Results are read in two places: the ids recorded by
 * PlayedSounds, and the file paths and playing state of the manager's music and effect speakers.
 * SetUp loads the rows and registers clips before the manager is initialized, then clears the
 * record so that each test counts only its own plays.
 */
#include "game/flow/GameSoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/flow/bind/AnimationEventSoundEffect.h"
#include "game/flow/bind/SoundHelper.h"
#include "game/flow/bind/UIClickSoundEffect.h"
#include "tests/game/flow/FlowRows.h"
#include "tests/game/flow/FlowTaps.h"

using TLib::SoundType;

namespace {

class GameSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        flowtest::ensureFlowTables(h);
        // The length argument is a thousand times that of the Short clip used further down, so
        // these clips are still playing when the tests look at the speakers.
        for (const char* p : {"Sound/Bgm/BgmLand", "Sound/SE/SeGetCoin", "Sound/SE/SeEquip", "Sound/SE/SeButton1",
                              "Sound/SE/SeFishFlap"})
            engine::AudioClip::addClip(p, engine::AudioClip::create(p, 100'000, 1, 1000));
        sound = GameSoundManager::instance();
        sound->setHolders(sound->entity()->createChild("Bgm")->transform(),
                          sound->entity()->createChild("SE")->transform());
        sound->initialize();
        // The record spans the whole test run, so plays from earlier tests would otherwise be
        // counted here.
        flowtest::PlayedSounds::clear();
    }
    // Clips are registered through a static function and would outlive the fixture without this.
    void TearDown() override { engine::AudioClip::clearOverrides(); }

    // Paths the effect speakers are playing, in speaker order.
    std::vector<std::string> sePlaying() const {
        std::vector<std::string> out;
        // A pool slot may be empty, hence the null check before the speaker is read.
        for (const auto& s : sound->sePool())
            if (s && s->sound->isPlaying()) out.push_back(s->filepath);
        return out;
    }

    engine::testing::Harness h;
    GameSoundManager* sound = nullptr;
};

// The empty record shows that id 0 is dropped before the tap, and the idle speakers show that
// nothing was started by another way. The second half then proves that a real id does play.
TEST_F(GameSoundManagerTest, IdsPlayTheirResourcePathAndIdZeroNeverReachesTheLibrary) {
    sound->play(0, SoundType::Bgm);
    sound->play(0, SoundType::SE);
    EXPECT_TRUE(flowtest::PlayedSounds::all().empty());
    EXPECT_FALSE(sound->isPlaying(0, SoundType::Bgm));
    EXPECT_FALSE(sound->bgmPool()[0]->sound->isPlaying());
    EXPECT_TRUE(sePlaying().empty());

    sound->play(eResource::BgmLand, SoundType::Bgm, 0, 0, true);
    EXPECT_EQ(sound->bgmPool()[0]->filepath, "Sound/Bgm/BgmLand");
    EXPECT_TRUE(sound->isPlaying(eResource::BgmLand, SoundType::Bgm));
    // The literal and the enum name must both find the running music, while the same number asked
    // for as SE finds nothing: the sound type is part of the question.
    EXPECT_TRUE(sound->isPlaying(10001, SoundType::Bgm));
    EXPECT_FALSE(sound->isPlaying(10001, SoundType::SE));

    sound->stop(eResource::BgmLand, 0);
    h.runFrames(2);
    EXPECT_FALSE(sound->isPlaying(eResource::BgmLand, SoundType::Bgm));
}

TEST_F(GameSoundManagerTest, TheBgmListFlagChangesNothing) {
    // A short list clip: a list still watched would move the music on once it ends.
    engine::AudioClip::addClip("Sound/Bgm/Short", engine::AudioClip::create("Short", 100, 1, 1000));
    // Variant 0 calls the overload without the flag, 1 passes true and 2 passes false. Each starts
    // from a running list and must end with the same looping music.
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        sound->playBgmList({"Sound/Bgm/Short", "Sound/SE/SeEquip"});
        if (variant == 0) sound->play(10001, SoundType::Bgm, 0, 0, true);
        if (variant == 1) sound->play(true, 10001, SoundType::Bgm, 0, 0, true);
        if (variant == 2) sound->play(false, 10001, SoundType::Bgm, 0, 0, true);
        h.runFrames(30);
        engine::AudioSource* bgm = sound->bgmPool()[0]->sound;
        EXPECT_EQ(sound->bgmPool()[0]->filepath, "Sound/Bgm/BgmLand");
        EXPECT_TRUE(bgm->loop());
        EXPECT_TRUE(bgm->isPlaying());
        // The music is stopped between variants, so that a pass cannot succeed on what the
        // previous one left playing.
        sound->stop(SoundType::Bgm, 0);
        h.runFrames(2);
    }
    // Three entries for three rounds: the tap reports the plays by id, while the list started by
    // path in each round adds nothing.
    EXPECT_EQ(flowtest::PlayedSounds::ids(), (std::vector<int>{10001, 10001, 10001}));
}

TEST_F(GameSoundManagerTest, ItemSoundsFollowTheirRows) {
    struct Case {
        const char* name;
        int itemId;
        bool use;
        std::vector<int> played;
        size_t errors;
    };
    // An id of zero or below and a row without a sound are silent and log nothing, whereas a
    // positive id with no row is silent but logs one error, for getting and using alike.
    const std::vector<Case> cases = {
        {"gold gained", 1, false, {11006}, 0},
        {"sinker used", 3021, true, {11018}, 0},
        {"no sound on the row", 1001, false, {}, 0},
        {"id 0", 0, false, {}, 0},
        {"negative id", -4, true, {}, 0},
        {"unknown item", 424242, false, {}, 1},
        {"unknown item used", 424242, true, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record and the log capture start afresh for each case, so the counts do not add up
        // over the loop.
        flowtest::PlayedSounds::clear();
        engine::testing::LogCapture log;
        if (c.use) SoundHelper::playUseItemSound(c.itemId);
        else SoundHelper::playGetItemSound(c.itemId);
        EXPECT_EQ(flowtest::PlayedSounds::ids(), c.played);
        for (const auto& p : flowtest::PlayedSounds::all()) EXPECT_EQ(p.type, SoundType::SE);
        EXPECT_EQ(log.count("Failed TotalItemTable getRow(), 424242 is not found"), c.errors);
    }
    // Clearing the record does not stop the speakers, so the sounds of the first two cases are
    // still playing after the loop, in speaker order.
    EXPECT_EQ(sePlaying(), (std::vector<std::string>{"Sound/SE/SeGetCoin", "Sound/SE/SeEquip"}));
}

TEST_F(GameSoundManagerTest, AButtonClickAndAnAnimationEventPlayTheirEffect) {
    engine::Entity* canvas = engine::Entity::create("Canvas");
    engine::Node(canvas).fullScreen();
    canvas->addComponent<engine::ui::Canvas>();
    engine::Node button = engine::Node(canvas).child("Button").rect({0.5f, 0.5f}, {200, 100});
    button.add<engine::ui::Image>();
    auto* click = button.add<UIClickSoundEffect>();
    // The handler holds a Ref and tests it, so a click after the component is destroyed does
    // nothing instead of following a dangling pointer.
    button.add<engine::ui::Button>()->onClick([c = engine::Ref<UIClickSoundEffect>(click)] {
        if (c) c->onPlay(11015);
    });
    h.runFrame();
    ASSERT_TRUE(h.tap("Canvas/Button"));
    EXPECT_EQ(flowtest::PlayedSounds::ids(), std::vector<int>{11015});

    auto* anim = engine::Entity::create("Character")->addComponent<AnimationEventSoundEffect>();
    anim->onPlaySound(eResource::SeFishFlap);  // what an animation event of the template calls
    // The record was not cleared after the tap, so the click's 11015 is still in front of the new
    // 11009.
    EXPECT_EQ(flowtest::PlayedSounds::ids(), (std::vector<int>{11015, 11009}));
    EXPECT_EQ(sePlaying(), (std::vector<std::string>{"Sound/SE/SeButton1", "Sound/SE/SeFishFlap"}));
}

}  // namespace
