// The debug tools: carried by the play scene only with the debug setting
// on; the cheat panel typed into through its fields (gold, power, line
// length, bait grade, each with the entries it must ignore); the two
// frame-rate overlays in and out of debug mode; the JSON test scene's round
// trip through the preference store, pressed through its immediate-mode
// buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Gui.h"
#include "engine/ui/InputField.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eScene.h"
#include "game/flow/DebugSettings.h"
#include "game/flow/debug/DebugTools.h"
#include "game/flow/debug/FPSDisplay.h"
#include "game/flow/debug/Fps.h"
#include "game/flow/debug/JsonTest.h"
#include "game/flow/debug/UICheat.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::ui::Gui;
using gametest::PlayFixture;

// The debug setting for the length of a scope.
class DebugMode {
public:
    // Settings read earlier are unloaded first, so the next read has to come from the text added
    // here. The two texts differ only in isDebugMode.
    explicit DebugMode(bool on) {
        DebugSettings::unload();
        engine::Resources::addText("Settings/DebugSettings", on ? R"({"isDebugMode": true, "console": {"level": 0, "customLevel": -1}})"
                                                : R"({"isDebugMode": false, "console": {"level": 0, "customLevel": -1}})");
    }
    // Takes the text away and then unloads once more, so neither the text nor settings read from
    // it outlive the scope.
    ~DebugMode() {
        engine::Resources::removeText("Settings/DebugSettings");
        DebugSettings::unload();
    }
    // A copy would run the destructor a second time and remove the text while the first object is
    // still in scope.
    DebugMode(const DebugMode&) = delete;
    DebugMode& operator=(const DebugMode&) = delete;
};

// Presses and releases at the centre of the rectangle. Callers check the log or the scene right
// after this returns, with no frame of their own in between.
void click(engine::testing::Harness& h, const engine::ui::GuiRect& r) {
    h.pointerDown(r.screenCenter());
    h.pointerUp(r.screenCenter());
}

// Keeps, in order, the lines that hold " : " and the exact line "set e". Other log output is
// dropped, so callers can compare the result with a complete list.
std::vector<std::string> infoLines(const engine::testing::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.texts())
        if (line.find(" : ") != std::string::npos || line == "set e") out.push_back(line);
    return out;
}

}  // namespace

// Goes through both values of the setting with a new fixture each time, and asks for every tool to
// be there or absent together.
TEST(DebugTools, OnlyTheDebugSettingBringsThePanelOverlaysAndMenu) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "debug mode" : "release");
        PlayFixture f{gametest::kShipped};
        ASSERT_TRUE(f.tablesLoaded());
        DebugMode mode(on);  // after the harness, which starts the resources afresh
        // Attached in both modes, so the differences checked below come from the setting alone.
        // The mode has to be in force before this call.
        DebugTools::attach(*engine::activeScene());
        f.h.runFrames(2);
        auto& world = engine::World::instance();
        EXPECT_EQ(world.findByPath("UICheat") != nullptr, on);
        EXPECT_EQ(world.findByPath("DebugOverlay") != nullptr, on);
        EXPECT_EQ(engine::findObjectOfType<Fps>() != nullptr, on);
        EXPECT_EQ(engine::findObjectOfType<FPSDisplay>() != nullptr, on);
        if (!on) {
            // With the setting off nothing is drawn, so there is no menu to click and the rest of
            // the round is skipped.
            EXPECT_TRUE(Gui::commands().empty());
            continue;
        }
        // The menu's first button opens the JSON test scene.
        click(f.h, DebugTools::menuRect(0));
        // A scene load spreads over frames; the wait ends as soon as the scene is current and
        // fails after 300 frames.
        ASSERT_TRUE(f.h.runUntil([] { return GameSceneManager::instance()->isCurrentScene(eScene::JsonTest); }, 300));
    }
}

// Types into the panel as a player would: tap the field, enter text, submit. Accepted entries must
// change one value, refused ones none.
TEST(DebugTools, TheCheatFieldsSetWhatTheyParseAndIgnoreTheRest) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    DebugMode mode(true);
    DebugTools::attach(*engine::activeScene());
    f.h.runFrames(2);
    auto* cheat = engine::findObjectOfType<UICheat>();
    ASSERT_NE(cheat, nullptr);
    // The panel starts closed and the same button opens and closes it. It has to be open before
    // its fields can be tapped.
    EXPECT_FALSE(cheat->m_objCheatPanel->activeSelf());
    ASSERT_TRUE(f.h.tap("UICheat/DropUpButton"));
    ASSERT_TRUE(cheat->m_objCheatPanel->activeSelf());

    auto* items = f.db<UserItemDB>(eDB::Item);
    auto* status = f.db<UserStatusDB>(eDB::Status);
    // Known start values, so each case can state the whole result. Gold starts at 300 because the
    // first case enters exactly that number, and Big is grade 3 in the table below.
    items->setCount(1, 300);
    status->setCheatPower(10);
    status->setCheatLength(10);
    status->setCurBaitSize(eFishGradeType::Big);
    // An ASSERT inside this lambda leaves only the lambda; after a failed tap the checks of the
    // case still run.
    auto type = [&](const std::string& row, const std::string& text) {
        ASSERT_TRUE(f.h.tap("UICheat/CheatPanel/" + row + "/InputField"));
        ASSERT_NE(engine::ui::InputField::focused(), nullptr) << "the tap gave the field the keyboard";
        f.h.typeText(text);
        f.h.submitText();
    };
    // The full state expected after one entry, not just the field typed into, so an entry that
    // spills over into another value fails. goldSaves counts the writes during that entry alone.
    struct Case {
        const char* row;
        const char* text;
        double gold, power, length;
        int grade;
        size_t goldSaves;
    };
    // The cases share one fixture and run in order, each starting from what the one before left:
    // gold stays 100 once "100" is entered. Text after a number is refused whole ("12abc" does not
    // become 12). Length takes 3 to 50 with both ends included, so 2.9 and 50.1 fail, and bait
    // grade takes 1 to 5.
    const std::vector<Case> cases = {
        {"Gold", "300", 300, 10, 10, 3, 0},  // the count it is: nothing changes, nothing is saved
        {"Gold", "-5", 300, 10, 10, 3, 0},
        {"Gold", "12abc", 300, 10, 10, 3, 0},
        {"Gold", "", 300, 10, 10, 3, 0},
        {"Gold", "1200", 1200, 10, 10, 3, 1},
        {"Gold", "100", 100, 10, 10, 3, 1},
        {"Power", "many", 100, 10, 10, 3, 0},
        {"Power", "77", 100, 77, 10, 3, 0},
        {"Length", "2.9", 100, 77, 10, 3, 0},
        {"Length", "50.1", 100, 77, 10, 3, 0},
        {"Length", "3", 100, 77, 3, 3, 0},
        {"Length", "50", 100, 77, 50, 3, 0},
        {"Length", "12.5", 100, 77, 12.5, 3, 0},
        {"BaitGrade", "0", 100, 77, 12.5, 3, 0},
        {"BaitGrade", "6", 100, 77, 12.5, 3, 0},
        {"BaitGrade", "1", 100, 77, 12.5, 1, 0},
        {"BaitGrade", "5", 100, 77, 12.5, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " \"" + c.text + "\"");
        // Made anew for each case and before the typing, so the count starts at zero and covers
        // one entry.
        gametest::SaveWrites goldSaves("Item");
        type(c.row, c.text);
        EXPECT_EQ(items->getCount(1), c.gold);
        EXPECT_EQ(goldSaves.count(), c.goldSaves);
        // The table holds doubles while the status holds floats, hence the cast before comparing.
        EXPECT_FLOAT_EQ(status->power(), static_cast<float>(c.power));
        EXPECT_FLOAT_EQ(status->length(), static_cast<float>(c.length));
        EXPECT_EQ(static_cast<int>(status->curBaitSize()), c.grade);
    }
    // The fallback 0 is a grade the field refuses, so a missing key cannot pass for the 5 entered
    // last.
    EXPECT_EQ(gametest::savedJson("Status").value("curBaitSize", 0), 5) << "the bait grade is saved";
    ASSERT_TRUE(f.h.tap("UICheat/DropUpButton"));
    EXPECT_FALSE(cheat->m_objCheatPanel->activeSelf());
}

// Puts both overlays on one entity and compares the draw commands they leave, first with the
// setting off and then with it on.
TEST(DebugTools, TheFrameRateOverlays) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "debug mode" : "release");
        engine::testing::Harness h;
        DebugMode mode(on);
        engine::Entity* e = engine::Entity::create("Overlay");
        auto* fps = e->addComponent<Fps>();
        auto* display = e->addComponent<FPSDisplay>();
        display->m_position = {10, 44};
        h.runFrames(5, 0.25f);  // the fifth quarter second takes the count past one second
        const auto& commands = Gui::commands();
        if (!on) {
            // With the setting off this overlay does not count at all, so its label is never made.
            EXPECT_EQ(fps->frames, 0.f);
            EXPECT_EQ(fps->label, "");
            ASSERT_EQ(commands.size(), 1u) << "only the display, which draws in every mode";
        } else {
            // Five frames took 1.25 s. The label shows the number of frames, 5, not the rate of 4
            // per second; the time is 1250 / 5 = 250 ms a frame.
            EXPECT_EQ(fps->label, "5 FPS (250.00 ms)");
            EXPECT_EQ(fps->guiDepth(), 2);
            ASSERT_EQ(commands.size(), 2u);
            EXPECT_EQ(commands[0].text, fps->label) << "the deeper overlay draws first";
            EXPECT_EQ(commands[0].rect, (engine::ui::GuiRect{10, 10, 100, 30}));
            EXPECT_EQ(commands[0].style.fontSize, 20);
            // The count began again at zero once the label was made, so two more frames give 2,
            // not 7.
            h.runFrames(2, 0.25f);
            EXPECT_EQ(fps->frames, 2.f);
            h.pause();  // counted afresh from the pause: only its own frame
            EXPECT_EQ(fps->frames, 1.f);
            // The half second gathered by the two frames above is gone as well; only the short
            // frame of the pause is left.
            EXPECT_LT(fps->timeElap, 0.1f);
            h.resume();
        }
        // The frames before were 250 ms long. Two hundred at the default step of a sixtieth of a
        // second let the figure settle at 1000 / 60 = 16.7 ms.
        h.runFrames(200);
        // The display is the last command in both modes: the only one in release, the second in
        // debug mode.
        const engine::ui::GuiCommand& shown = Gui::commands().back();
        EXPECT_EQ(shown.text, "16.7 ms (60 fps)");
        EXPECT_EQ(shown.rect, (engine::ui::GuiRect{10, 44, 1920, 21}));
        EXPECT_EQ(shown.style.fontSize, 21);
    }
}

// Presses load, save, load and load again, so each press meets the store as the one before left
// it: empty, filled, emptied by reading.
TEST(DebugTools, TheJsonTestSceneCarriesThePublicMembersThroughThePreferenceStore) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    GameSceneManager::instance()->loadScene(eScene::JsonTest, std::make_shared<GameLoadSceneData>());
    ASSERT_TRUE(f.h.runUntil([] { return GameSceneManager::instance()->isCurrentScene(eScene::JsonTest); }, 60));
    // The immediate-mode buttons exist only once a frame has drawn them, so frames run before
    // their texts are read.
    f.h.runFrames(2);
    auto* scene = engine::findObjectOfType<JsonTest::UIJsonTestScene>();
    ASSERT_NE(scene, nullptr);
    // The rectangles follow the order of the button texts checked below: 0 saves, 1 loads, 2 goes
    // back.
    const auto save = DebugTools::menuRect(0), load = DebugTools::menuRect(1), back = DebugTools::menuRect(2);
    EXPECT_EQ(Gui::texts(), (std::vector<std::string>{"Save all", "Load all", "Back to the game"}));

    {  // nothing stored: nothing is logged and nothing is kept
        // Each step has its own capture, so the lines compared belong to one click.
        engine::testing::LogCapture log;
        click(f.h, load);
        EXPECT_TRUE(infoLines(log).empty());
        EXPECT_EQ(scene->baseData, nullptr);
    }
    {
        engine::testing::LogCapture log;
        click(f.h, save);
        // At the save the private fields still show their values, _b 2 and _d 4. Both read 0 after
        // the load further down.
        EXPECT_EQ(infoLines(log), (std::vector<std::string>{"a : 1", "_b : 2", "b : 0", "c : 3", "_d : 4", "_e : 5",
                                                             "0 : 0", "1 : 1", "2 : 2", "3 : 3"}));
        EXPECT_TRUE(engine::platform::Preferences::hasKey("JsonTest"));
    }
    {  // read back: the private fields did not travel; the setter of e ran again
        engine::testing::LogCapture log;
        click(f.h, load);
        // _e reads 5 although _b and _d are lost, because its value came in through e, whose
        // setter logs "set e" before the members are listed.
        EXPECT_EQ(infoLines(log), (std::vector<std::string>{"set e", "a : 1", "_b : 0", "b : 0", "c : 3", "_d : 0",
                                                             "_e : 5", "0 : 0", "1 : 1", "2 : 2", "3 : 3"}));
        EXPECT_NE(scene->baseData, nullptr);
        EXPECT_FALSE(engine::platform::Preferences::hasKey("JsonTest")) << "a load deletes the key";
    }
    {  // a second load finds nothing
        engine::testing::LogCapture log;
        click(f.h, load);
        EXPECT_TRUE(infoLines(log).empty());
        // The object made by the load before is not kept: a load that finds nothing leaves null.
        EXPECT_EQ(scene->baseData, nullptr);
    }
    click(f.h, back);
    // The play scene is asked for by its type, which gives null until it has become current.
    ASSERT_TRUE(f.h.runUntil([] { return GameSceneManager::instance()->getCurrentScene<PlayScene>() != nullptr; }, 600));
}
