// The scene moves windows and tutorials ask for: sailing with and without
// the prompt, back to the island, the data reload and aquarium to aquarium.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/data/keys/eSprite.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/text/LocalManager.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/msg/MsgSetPlayState.h"
#include "game/flow/msg/MsgYesNoImageMessageWindow.h"
#include "game/flow/msg/MsgYesNoMessageWindow.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/SceneHelper.h"
#include "tests/game/flow/FlowTaps.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"

using engine::testing::Harness;
using namespace flowtest;
using eCase = PlayStateMachine::eCase;

namespace {

// Calls the scene-move helpers in a running game and checks what they leave behind: the state
// requests recorded by the play scene, the messages captured in SentMsgs and the scene that ends
// up current. Each test builds a MovesGame, which brings the game into a chosen scene and clears
// the captured messages, so those sent during set-up are not counted. Moves inside the play scene
// show in its request list at once, while a change of scene needs frames to run first. The map
// carried by a request is unpacked here, with null for anything but a single argument of that
// pointer type.
const MapRow* mapArg(const PlayScene::StateRequest& r) {
    if (r.args.size() != 1) return nullptr;
    auto* p = std::any_cast<const MapRow*>(&r.args[0]);
    return p ? *p : nullptr;
}

// A game that came from "FlowFirst" into the scene under test.
struct MovesGame {
    // Declared first, so it is built before the scoped scenes and destroyed after them.
    Harness h;
    ScopedFlowScene first{"FlowFirst"};
    ScopedFlowScene play{"Play", RootKind::Play};
    // Registered with a Game root, where the next one has a Play root under a name other than
    // "Play". The tests expect no move from either.
    ScopedFlowScene playOfOtherType{"FlowPlayOfOtherType", RootKind::Game};
    ScopedFlowScene otherName{"FlowOtherName", RootKind::Play};
    ScopedFlowScene loadData{"LoadData"};
    ScopedFlowScene fishFarm{"FishFarm"};
    // Requests are compared with this row by address, not by content, so it must stay in place for
    // as long as the game runs.
    MapRow map;

    explicit MovesGame(const char* scene) {
        // The counts are kept outside the fixture. Left over from an earlier game, they would
        // upset the test that expects exactly 2 for "FishFarm".
        TestGameScene::initializeCounts().clear();
        LocalManager::instance()->loadTable("Table/StringTable", "", "");
        map.id = 2;
        map.mapNameId = 10502;
        map.active = true;
        // A scene is made current before the manager is used, so the load below is a move from one
        // scene to another.
        h.loadScene("FlowFirst");
        h.runFrame();
        engine::instantiate(GameUILoadingManager::kTemplatePath);
        GameSchedulerManager::instance()->Initialize();
        GameSceneManager::instance()->loadScene(scene, std::make_shared<GameLoadSceneData>());
        // A load asked of the manager is applied at the end of a frame, so frames must pass before
        // the scene under test is current.
        h.runFrames(3);
        SentMsgs::clear();
    }
    // Gives null when the current scene is no PlayScene, so callers check it before reading its
    // requests.
    PlayScene* playScene() const { return GameSceneManager::instance()->getCurrentScene<PlayScene>(); }
};

}  // namespace

// Runs each row in a fresh game. The requests and prompts are counted right after the call, and
// where a prompt was sent its yes action is then called. In the row with the summon warning, for
// example, there are 0 requests and one image message at first, and after the yes one MoveFishing
// request that carries the map.
TEST(SceneHelper, SailingToAFishingMap) {
    enum class Map { Active, Inactive, None };
    struct Case {
        const char* what;
        const char* scene;
        Map map;
        bool noAsk;
        bool summoning;
        bool sailsAtOnce;
        const char* prompt;  // "", "plain" or "image"
    };
    // A running summon only changes which prompt is sent: with noAsk set the ship sails either
    // way. The last four rows expect neither a request nor a message.
    const std::vector<Case> cases = {
        {"no ask", "Play", Map::Active, true, false, true, ""},
        {"no ask with a summon running", "Play", Map::Active, true, true, true, ""},
        {"asks", "Play", Map::Active, false, false, false, "plain"},
        {"asks with the summon warning", "Play", Map::Active, false, true, false, "image"},
        {"inactive map", "Play", Map::Inactive, true, false, false, ""},
        {"no map", "Play", Map::None, false, false, false, ""},
        {"play by name, not by type", "FlowPlayOfOtherType", Map::Active, true, false, false, ""},
        {"play by type, not by name", "FlowOtherName", Map::Active, true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovesGame game(c.scene);
        game.map.active = c.map != Map::Inactive;
        // Sixty seconds is far longer than a row takes, so the summon is still running when the
        // move is asked for.
        if (c.summoning)
            GameSchedulerManager::instance()->CreateScheduler(eScheduler::Summon, 1, game.h.now(),
                                                              engine::TimeSpan::fromSeconds(60), nullptr, false);
        PlayScene* play = GameSceneManager::instance()->getCurrentScene<PlayScene>();

        SceneHelper::moveFishingMapFromPlayScene(c.map == Map::None ? nullptr : &game.map, c.noAsk);

        // Counted before any yes is given, so a row with a prompt must still show 0 here. A game
        // without a PlayScene counts as 0 too.
        const size_t asked = play ? play->stateRequests().size() : 0;
        EXPECT_EQ(asked, c.sailsAtOnce ? 1u : 0u);
        if (c.sailsAtOnce && asked == 1) {
            EXPECT_EQ(play->stateRequests()[0].state, eCase::MoveFishing);
            EXPECT_EQ(mapArg(play->stateRequests()[0]), &game.map);
        }
        const std::string ask = StringHelper::get(eString::MsgAskMoveMap, StringHelper::get(game.map.mapNameId));
        const auto plain = SentMsgs::of<MsgYesNoMessageWindow>();
        const auto image = SentMsgs::of<MsgYesNoImageMessageWindow>();
        EXPECT_EQ(plain.size(), std::string(c.prompt) == "plain" ? 1u : 0u);
        EXPECT_EQ(image.size(), std::string(c.prompt) == "image" ? 1u : 0u);
        // Filled from whichever prompt was sent, so both kinds share the check of the answer
        // below.
        TLib::Action yes;
        if (plain.size() == 1) {
            EXPECT_EQ(plain[0]->desc, ask);
            // Neither no nor close carries an action, so only a yes can lead to a move.
            EXPECT_FALSE(plain[0]->noCallback);
            EXPECT_FALSE(plain[0]->closeCallback);
            yes = plain[0]->yesCallback;
        }
        if (image.size() == 1) {
            EXPECT_EQ(image[0]->spriteName, eSprite::IconWarning);
            EXPECT_EQ(image[0]->desc, StringHelper::get(eString::MsgSummonCancle) + "\n" + ask);
            EXPECT_FALSE(image[0]->noCallback);
            EXPECT_FALSE(image[0]->closeCallback);
            yes = image[0]->yesCallback;
        }
        // Tests the first character, which is zero for an empty string, so rows without a prompt
        // skip the answer.
        if (*c.prompt) {
            ASSERT_TRUE(yes);
            // The prompt was only compared with a text built the same way, which would also match
            // if the map's name had not been filled in. So the name is looked for in the text
            // itself.
            EXPECT_NE(ask.find(StringHelper::get(game.map.mapNameId)), std::string::npos) << ask;
            yes();  // the player says yes
            ASSERT_EQ(play->stateRequests().size(), 1u);
            EXPECT_EQ(play->stateRequests()[0].state, eCase::MoveFishing);
            EXPECT_EQ(mapArg(play->stateRequests()[0]), &game.map);
        }
    }
}

// Keeps the prompt, leaves for "FlowFirst" and only then calls the yes action, which has to cope
// with the play scene being gone.
TEST(SceneHelper, AYesAfterThePlaySceneWentDoesNothing) {
    MovesGame game("Play");
    // With the second argument left out the helper asks first, which gives the one plain prompt
    // needed here.
    SceneHelper::moveFishingMapFromPlayScene(&game.map);
    auto plain = SentMsgs::of<MsgYesNoMessageWindow>();
    ASSERT_EQ(plain.size(), 1u);
    GameSceneManager::instance()->loadScene("FlowFirst", std::make_shared<GameLoadSceneData>());
    game.h.runFrames(3);
    plain[0]->yesCallback();
    EXPECT_EQ(GameSceneManager::instance()->getCurrentScene<PlayScene>(), nullptr);
}

// Only "Play" gets a request, and it has no argument, unlike sailing, which hands over the map.
// Where another scene still yields a PlayScene, its request list must stay empty.
TEST(SceneHelper, BackToTheIslandOnlyFromThePlayScene) {
    for (const char* scene : {"Play", "FlowPlayOfOtherType", "FlowOtherName"}) {
        SCOPED_TRACE(scene);
        MovesGame game(scene);
        PlayScene* play = game.playScene();
        SceneHelper::moveLandMapByPlayScene();
        if (std::string(scene) == "Play") {
            ASSERT_NE(play, nullptr);
            ASSERT_EQ(play->stateRequests().size(), 1u);
            EXPECT_EQ(play->stateRequests()[0].state, eCase::MoveLand);
            EXPECT_TRUE(play->stateRequests()[0].args.empty());
        } else if (play) {
            EXPECT_TRUE(play->stateRequests().empty());
        }
    }
}

// While a scene loads no scene is current: the moves do nothing.
TEST(SceneHelper, MovesDuringASceneLoadDoNothing) {
    MovesGame game("Play");
    // Fetched before the load is asked for, since afterwards the manager has no current scene to
    // give. No frame runs before the checks, so the pointer can still be read.
    PlayScene* play = game.playScene();
    ASSERT_NE(play, nullptr);
    auto data = std::make_shared<GameLoadSceneData>();
    GameSceneManager::instance()->loadScene("FlowFirst", data);  // applied at the end of the frame
    SceneHelper::moveLandMapByPlayScene();
    // Both ways of sailing are tried, as they would show differently: this one as a request, the
    // next as a prompt.
    SceneHelper::moveFishingMapFromPlayScene(&game.map, true);
    SceneHelper::moveFishingMapFromPlayScene(&game.map, false);
    EXPECT_TRUE(play->stateRequests().empty());
    EXPECT_TRUE(SentMsgs::all().empty());
}

// Checks in two stages. Right after the call the loading screen is up and the play scene has its
// request, but "Play" is still current. Once the screen has gone, "LoadData" is current and holds
// the reload data.
TEST(SceneHelper, TheDataReloadTellsThePlaySceneThenLoadsLoadDataBehindTheSceneScreen) {
    MovesGame game("Play");
    PlayScene* play = game.playScene();
    ASSERT_NE(play, nullptr);
    SceneHelper::loadScenePlayReload();
    ASSERT_TRUE(GameUILoadingManager::instance()->contains(eUILoading::Scene));
    ASSERT_EQ(play->stateRequests().size(), 1u) << "the state changes before the screen's step";
    EXPECT_EQ(play->stateRequests()[0].state, eCase::ReloadScene);
    EXPECT_EQ(SentMsgs::of<MsgSetPlayState>().size(), 1u);
    EXPECT_TRUE(GameSceneManager::instance()->isCurrentScene("Play"));

    ASSERT_TRUE(game.h.runUntil([] { return GameUILoadingManager::instance()->loadingCount() == 0; }, 120));
    EXPECT_TRUE(GameSceneManager::instance()->isCurrentScene("LoadData"));
    EXPECT_EQ(GameSceneManager::instance()->prevSceneName(), "Play");
    // The cast gives null for any other kind of load data, so it also proves which kind the helper
    // passed.
    auto data = std::dynamic_pointer_cast<LoadDataLoadSceneData>(GameSceneManager::instance()->loadData());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->isReload);
    EXPECT_TRUE(data->data.empty());
}

TEST(SceneHelper, AquariumToAquariumLoadsFishFarmWithItsId) {
    MovesGame game("FishFarm");
    SceneHelper::loadSceneFishFarmToFishFarm(7);
    ASSERT_TRUE(GameUILoadingManager::instance()->contains(eUILoading::Scene));
    ASSERT_TRUE(game.h.runUntil([] { return GameUILoadingManager::instance()->loadingCount() == 0; }, 120));
    EXPECT_TRUE(GameSceneManager::instance()->isCurrentScene("FishFarm"));
    EXPECT_EQ(GameSceneManager::instance()->prevSceneName(), "FishFarm");
    // The scene has the same name before and after, so the name alone cannot show that a load took
    // place. The count can: one for the fixture's load and one for the helper's.
    EXPECT_EQ(TestGameScene::initializeCounts()["FishFarm"], 2);
    auto data = std::dynamic_pointer_cast<AquariumLoadSceneData>(GameSceneManager::instance()->loadData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->fishFarmId, 7);
}
