// The HUD across the play and fishing states, driven through the real play
// states, the rig and taps and holds on the canvas: which parts show, which
// take a touch at their centre, and whether the chest icons and the fishing
// panel are live.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/ui/Image.h"
#include "game/ui/base/Style.h"
#include "game/world/rig/FishHook.h"
#include "tests/game/ui/play/HudPaths.h"

using namespace hudtest;

namespace {

const char* const kShown[] = {"Top/Info",
                              "Top/FishingPanel",
                              "Top/OptionButton",
                              "Bottom/OtherButtons",
                              "Bottom/GoButton",
                              "Bottom/LandButton",
                              "Bottom/FishingButton",
                              "CastingPowerGauge",
                              "WaterDepth"};
const char* const kTouched[] = {"Top/Info/ShopButton",   "Top/OptionButton",   "Bottom/OtherButtons/QuestButton",
                                "Bottom/GoButton",       "Bottom/LandButton",  "Bottom/FishingButton",
                                "MoveTouchPanel"};

struct Stage {
    const char* name;
    std::function<bool(gametest::PlayFixture&)> go;
    std::set<std::string> shown;
    std::set<std::string> touched;
    bool chests;  // the chest icons touchable
    bool panel;   // the fishing panel opaque and taking touches
};

void check(gametest::PlayFixture& s, const Stage& stage) {
    SCOPED_TRACE(stage.name);
    for (const char* part : kShown) EXPECT_EQ(s.shows(hud(part)), stage.shown.count(part) > 0) << "shows " << part;
    for (const char* part : kTouched)
        EXPECT_EQ(s.takesTouch(hud(part)), stage.touched.count(part) > 0) << "touch " << part;
    UIPlayTop* top = s.hudWindow()->m_uiPlayTop.get();
    EXPECT_EQ(top->chestInteractable(), stage.chests);
    EXPECT_EQ(top->m_cgFishingPanel->blocksRaycasts() && top->m_cgFishingPanel->alpha() > 0, stage.panel);
}

}  // namespace

TEST(PlayHud, PartsShownAndTouchedAcrossTheIslandTheSeaAndEveryPhaseOfACast) {
    gametest::PlayFixture s{kSea};
    ASSERT_NE(s.player, nullptr);
    DBHelper::getDB<UserStatusDB>(eDB::Status)->setCheatLength(2);  // a short cast reels in quickly
    const std::set<std::string> idleShown = {"Top/Info",          "Top/FishingPanel",    "Top/OptionButton",
                                             "Bottom/OtherButtons", "Bottom/LandButton", "Bottom/FishingButton"};
    const std::set<std::string> idleTouched = {"Top/Info/ShopButton", "Top/OptionButton",
                                               "Bottom/OtherButtons/QuestButton", "Bottom/LandButton",
                                               "Bottom/FishingButton", "MoveTouchPanel"};
    const std::set<std::string> castShown = {"Top/Info", "Top/OptionButton", "Bottom/FishingButton"};
    const std::set<std::string> castTouched = {"Top/Info/ShopButton", "Top/OptionButton", "Bottom/FishingButton",
                                               "MoveTouchPanel"};
    auto with = [](std::set<std::string> set, const char* extra) {
        set.insert(extra);
        return set;
    };
    const std::string button = hud("Bottom/FishingButton");
    const std::vector<Stage> stages = {
        {"island",
         [](gametest::PlayFixture& s) {
             s.toLand();
             return true;
         },
         {"Top/Info", "Top/FishingPanel", "Top/OptionButton", "Bottom/OtherButtons", "Bottom/GoButton"},
         {"Top/Info/ShopButton", "Top/OptionButton", "Bottom/OtherButtons/QuestButton", "Bottom/GoButton"},
         true, true},
        {"sea, the boat arriving",
         [](gametest::PlayFixture& s) {
             const MapRow* row = GameTableManager::instance()->findRow<MapRow>(eTable::Map, 1);
             s.scene->setStateCase(PE::Fishing, TLib::Args{std::any(row)});
             s.h.runFrames(20);
             return s.state() == FE::Enter;
         },
         {},
         {},
         false, true},
        {"sea, idle",
         [](gametest::PlayFixture& s) {
             const bool idle = s.until(FE::Idle, 600);
             s.seconds(0.5f);
             return idle;
         },
         idleShown, idleTouched, true, true},
        {"steering",
         [](gametest::PlayFixture& s) {
             s.h.pointerDown({960, 560});
             s.seconds(0.5f);
             return s.state() == FE::Move;
         },
         {"Top/Info", "Top/OptionButton"},
         {"Top/Info/ShopButton", "Top/OptionButton", "MoveTouchPanel"},
         false, false},
        {"steering ended",
         [](gametest::PlayFixture& s) {
             s.h.pointerUp({960, 560});
             const bool idle = s.until(FE::Idle, 900);
             s.seconds(0.5f);
             return idle;
         },
         idleShown, idleTouched, true, true},
        {"charging",
         [button](gametest::PlayFixture& s) {
             s.h.press(button);
             s.seconds(0.4f);
             return s.state() == FE::ControlPower;
         },
         with(castShown, "CastingPowerGauge"), castTouched, false, false},
        {"casting",
         [button](gametest::PlayFixture& s) {
             s.h.release(button);
             s.player->fishHook()->setSinkSpeed(0);  // kept at the surface: the reel-in stays short
             s.h.runFrames(3);
             return s.state() == FE::Casting;
         },
         castShown, castTouched, false, false},
        {"reeling",
         [](gametest::PlayFixture& s) {
             const bool reeling = s.until(FE::Reeling, 600);
             s.h.runFrames(2);
             return reeling;
         },
         with(castShown, "WaterDepth"), castTouched, false, false},
        {"reeled in",
         [button](gametest::PlayFixture& s) {
             s.h.press(button);
             const bool idle = s.until(FE::Idle, 2400);
             s.h.release(button);
             s.seconds(0.5f);
             return idle;
         },
         idleShown, idleTouched, true, true},
    };
    for (const Stage& stage : stages) {
        ASSERT_TRUE(stage.go(s)) << stage.name << ", fishing state " << static_cast<int>(s.state());
        check(s, stage);
    }
}

// The HUD at sea mid-reel, drawn off-screen at the design size with the real
// fonts: every sprite comes from the art table and the depth read-out shows.
// With WM_UI_SHOTS set to a folder the frame is written there as a PNG.
TEST(PlayHud, DrawnAtSeaWithTheGamesArt) {
    engine::sdl::SdlFontMetrics::install();
    engine::Screen::setSize(1920, 1080);
    engine::testing::LogCapture log;
    {
        gametest::PlayFixture s{kSea};
        ASSERT_NE(s.player, nullptr);
        ASSERT_TRUE(s.toSea());
        DBHelper::getDB<UserStatusDB>(eDB::Status)->setCheatLength(2);
        s.h.press(hud("Bottom/FishingButton"));
        s.seconds(0.4f);
        s.h.release(hud("Bottom/FishingButton"));
        s.player->fishHook()->setSinkSpeed(0);
        ASSERT_TRUE(s.until(FE::Reeling, 600));
        s.seconds(0.5f);
        // The flow scene's screen block only catches input: it must not paint over the HUD.
        if (auto* block = s.find("MessageBoxCanvas/ScreenBlock"))
            if (auto* image = block->getComponent<engine::ui::Image>()) image->setColor({1, 1, 1, 0});
        engine::sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        target.render();
        EXPECT_FALSE(log.contains("placeholder"));
        EXPECT_TRUE(s.shows(hud("WaterDepth")));
        if (const char* shots = std::getenv("WM_UI_SHOTS")) {
            std::filesystem::create_directories(shots);
            target.writePng(std::filesystem::path(shots) / "hud_sea_1920.png");
        }
    }
    engine::Screen::reset();
}

namespace {
// A point of an entity's rect by fractions from its lower-left corner, in the target's pixels (top-left origin).
engine::Color pixelAt(const engine::sdl::OffscreenTarget& t, engine::Entity* e, float fx, float fy, float dx = 0,
                      float dy = 0) {
    engine::Vector3 c[4];
    e->transformAs<engine::ui::RectTransform>()->getWorldCorners(c);
    const engine::Vector2 lo = engine::ui::Input::worldToScreen(e, c[0]), hi = engine::ui::Input::worldToScreen(e, c[2]);
    const float x = lo.x + (hi.x - lo.x) * fx + dx, y = lo.y + (hi.y - lo.y) * fy + dy;
    return t.pixel(static_cast<int>(x), t.height() - 1 - static_cast<int>(y));
}
float distance(engine::Color a, engine::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}
}  // namespace

// The fishing button's attention effect is a soft halo behind the button:
// with it on, the button's face keeps its action colour, the sea just past
// the button's corners stays the sea, and only the rim beside the edges
// warms. Written out with WM_UI_SHOTS as hud_sea_idle_1920.png.
TEST(PlayHud, TheFishingButtonsEffectGlowsBehindTheButton) {
    engine::sdl::SdlFontMetrics::install();
    engine::Screen::setSize(1920, 1080);
    engine::testing::LogCapture log;
    {
        gametest::PlayFixture s{kSea};
        ASSERT_NE(s.player, nullptr);
        ASSERT_TRUE(s.toSea());
        if (auto* block = s.find("MessageBoxCanvas/ScreenBlock"))
            if (auto* image = block->getComponent<engine::ui::Image>()) image->setColor({1, 1, 1, 0});
        UIPlayFishingButton* button = s.hudWindow()->m_uiPlayBottom->m_uiPlayFishingButton.get();
        ASSERT_TRUE(button->isActiveEffect()) << "shown with the display";
        engine::Entity* e = button->entity();
        struct Probe {
            const char* what;
            float fx, fy, dx, dy;
        };
        const Probe face = {"face", 0.1f, 0.5f, 0, 0};
        const Probe corner = {"past the corner", 0, 0, -24, -24};
        const Probe rim = {"beside the left edge", 0, 0.5f, -12, 0};
        engine::sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        auto sample = [&](const Probe& p) { return pixelAt(target, e, p.fx, p.fy, p.dx, p.dy); };
        button->setActiveEffect(false);
        target.render();
        const engine::Color faceOff = sample(face), cornerOff = sample(corner), rimOff = sample(rim);
        button->setActiveEffect(true);
        s.seconds(0.3f);
        target.render();
        EXPECT_FALSE(log.contains("placeholder"));
        EXPECT_LT(distance(sample(face), faceOff), 0.02f) << face.what;
        EXPECT_LT(distance(faceOff, Style::kAction), 0.03f) << face.what;
        EXPECT_LT(distance(sample(corner), cornerOff), 0.08f) << corner.what;
        // The halo shows: the rim is warmer (more red, less blue) than the bare sea.
        const engine::Color rimOn = sample(rim);
        EXPECT_GT(rimOn.r - rimOn.b, rimOff.r - rimOff.b + 0.05f) << rim.what;
        if (const char* shots = std::getenv("WM_UI_SHOTS")) {
            std::filesystem::create_directories(shots);
            target.writePng(std::filesystem::path(shots) / "hud_sea_idle_1920.png");
        }
    }
    engine::Screen::reset();
}

