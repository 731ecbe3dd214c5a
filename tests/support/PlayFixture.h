#pragma once
// The Play scene as the tests of the world and of the interface use it: a
// harness, the fixture tables (or the shipped ones), a fresh user database
// manager, the real string table, the timed works running as in the game,
// the Play scene loaded after a first scene with a camera. Then, as the
// options ask: the angler's rig at sea (with the game's pools), the play
// window open as the play states open it, a menu button on the root canvas
// whose handler the test chooses, a boat, the tutorials done. With the rig,
// toLand() and toSea() enter the island and a map through their play
// states, as the game does.
//
//   gametest::PlayFixture f;                                      interface, fixture tables
//   gametest::PlayFixture f{gametest::kShipped};                   over the game's own tables
//   struct Sea : gametest::PlayFixture {                           rows first, then the scene
//       Sea() : PlayFixture(gametest::PlayFixture::later({.rig = true, .playWindow = false})) {
//           addRowsOnce<...>(...);
//           if (!enterPlay()) return;
//       }
//   };
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eTable.h"
#include "game/data/keys/eTag.h"
#include "game/data/save/DBHelper.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/text/LocalManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/camera/CameraController.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/rig/FishHook.h"
#include "game/world/rig/Player.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/flow/FlowRows.h"
#include "tests/game/flow/FlowTaps.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"
#include "tests/support/EntityTaps.h"
#include "tests/support/FontKeepingHarness.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameTaps.h"

namespace gametest {

enum class Tables {
    Fixture,  // the small fixture tables with the flow's rows
    Shipped,  // the game's own tables (for looks and real content); the fixture's come back afterwards
};

struct PlayOptions {
    Tables tables = Tables::Fixture;
    bool rig = false;          // the fishing manager and the player from its template, with the pools,
                               // and the camera tagged as the main one
    bool playWindow = true;    // the play window open, and half a second for its fade
    bool menuButton = false;   // RootCanvas/MenuButton, under every window, calling onMenu
    bool boat = false;         // boat 1 owned and equipped, the status worked out with it
    bool tutorialsDone = false;  // every tutorial completed: no step covers the HUD or holds the back key
};
inline constexpr PlayOptions kShipped{.tables = Tables::Shipped};

struct PlayFixture {
    FontKeepingHarness h;

private:
    struct TablesLoad {
        TablesLoad(engine::testing::Harness& h, Tables kind) : shipped(kind == Tables::Shipped) {
            if (!shipped) {
                flowtest::ensureFlowTables(h);
                loaded = GameTableManager::instance()->isLoaded();
                return;
            }
            GameTableManager::resetInstance();
            GameTableManager* tables = GameTableManager::instance();
            tables->initialize(nullptr);
            loaded = h.runUntil([&] { return tables->isLoaded(); }, 120);
        }
        ~TablesLoad() {
            if (shipped) GameTableManager::resetInstance();
        }
        bool shipped = false;
        bool loaded = false;
    };
    PlayOptions m_options;
    TablesLoad m_tables;
    flowtest::ScopedFlowScene m_firstScene{"FlowFirst"};
    flowtest::ScopedFlowScene m_playScene{"Play", flowtest::RootKind::Play};
    // The game language lives in the settings for the whole run: a test that changes it (the option
    // window does) leaves it as it found it.
    eLanguage m_language = GameSettings::instance() ? GameSettings::instance()->app().language : eLanguage::En;
    bool m_entered = false;
    bool m_pools = false;
    struct Later {
        PlayOptions options;
    };

public:
    UserDatabaseManager* dbs = nullptr;
    PlayScene* scene = nullptr;
    CameraController* camera = nullptr;
    UIPlayWindow* playWindow = nullptr;
    FishingManager* fishing = nullptr;
    Player* player = nullptr;
    FishHook* hook = nullptr;
    std::function<void()> onMenu;
    // What the game announced on its taps since the scene was entered.
    GameTaps taps;
    // The fishing states the player went through, as frame() saw them.
    std::vector<FishingStateMachine::eCase> states;

    // Everything at once.
    explicit PlayFixture(PlayOptions options = {}) : PlayFixture(Later{options}) { enterPlay(); }
    // The tables and databases only: the test adds its rows and databases, then calls enterPlay().
    static Later later(PlayOptions options = {}) { return Later{options}; }
    explicit PlayFixture(Later later) : m_options(later.options), m_tables(h, later.options.tables) {
        EXPECT_TRUE(m_tables.loaded);
        dbs = savetest::freshManager<UserDatabaseManager>();
        LocalManager::instance()->loadTable("Table/StringTable", "", "");
        GameMsgManager::instance();
        GameSchedulerManager::instance()->Initialize();  // timed works advance as the Init scene starts them
        if (m_options.boat)
            if (auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat)) {
                boats->acquire(1);
                boats->equip(1);
            }
        if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status); status && m_options.boat) status->calculate();
        if (auto* tutorials = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial); tutorials && m_options.tutorialsDone) {
            tutorials->completeAll();
            tutorials->checkAllCompleted();
        }
    }
    ~PlayFixture() {
        if (GameSettings::instance()) GameSettings::instance()->app().language = m_language;
        engine::Time::setTimeScale(1);
        engine::AudioClip::clearOverrides();
    }
    PlayFixture(const PlayFixture&) = delete;
    PlayFixture& operator=(const PlayFixture&) = delete;

    bool tablesLoaded() const { return m_tables.loaded; }

    // The Play scene and what the options ask for; false (with a test failure) when the scene or the rig
    // does not come.
    bool enterPlay() {
        if (m_entered) {
            ADD_FAILURE() << "the play scene is entered once: construct with PlayFixture::later() to add rows first";
            return false;
        }
        m_entered = true;
        h.loadScene("FlowFirst");
        h.runFrame();
        GameSceneManager::instance()->loadScene("Play", std::make_shared<GameLoadSceneData>());
        h.runFrames(3);
        scene = GameSceneManager::instance()->getCurrentScene<PlayScene>();
        EXPECT_NE(scene, nullptr);
        if (!scene) return false;
        engine::Entity* cameraObject = scene->entity()->createChild("Camera");
        // The world at sea finds its camera by the tag, as the scene's own is; interface tests that bring
        // a camera of their own leave it untagged.
        if (m_options.rig) cameraObject->setTag("MainCamera");
        camera = CameraController::createOn(cameraObject);
        camera->initialize();
        scene->m_cameraController = camera;
        // The manager's screen block only catches input: it must not paint over the windows.
        if (engine::Entity* block = engine::findWithTag(eTag::ScreenBlock))
            if (auto* image = block->getComponent<engine::ui::Image>()) image->setColor({1, 1, 1, 0});
        if (m_options.rig && !buildRig()) return false;
        if (m_options.menuButton) addMenuButton();
        if (m_options.playWindow) {
            playWindow = WindowHelper::openPlayWindow(std::make_shared<UIPlayWindowCreateData>());
            h.runFrames(30);
        }
        flowtest::SentMsgs::clear();
        flowtest::PlayedSounds::clear();
        taps.clear();
        return true;
    }

    // The angler's rig, as the fishing manager builds it at sea (with the equipped costume and boat).
    Player* buildRig() {
        if (!m_pools) {
            GamePoolManager* pools = GamePoolManager::instance();
            pools->m_gamePools = GamePoolManager::scenePools();
            pools->initialize();
            m_pools = true;
        }
        fishing = scene->entity()->createChild("FishingManager")->addComponent<FishingManager>();
        scene->m_fishingMgr = fishing;
        fishing->initialize();
        player = fishing->player();
        EXPECT_NE(player, nullptr);
        hook = player ? player->fishHook() : nullptr;
        return player;
    }

    // For captures of the world: sky above the water line and sea below.
    void paintSkyAndSea() {
        for (auto [name, y] : {std::pair{"Engine/Sky", 8.f}, std::pair{"Engine/Water", -8.f}}) {
            engine::Entity* e = scene->entity()->createChild(name);
            e->transform()->setPosition({10, y, 5});
            e->transform()->setLocalScale({5000, 6.25f, 1});  // a 4 x 256 gradient: 200 x 16 units
            auto* r = e->addComponent<engine::SpriteRenderer>();
            r->setSprite(name);
            r->setSortingOrder(-100);
        }
    }

    // The island or the first fishing map entered through its play state, as the game enters them: the
    // windows go and the play window opens afresh and fades in. At sea, until the boat has arrived and
    // the player is Idle; false when the map or the rig is missing or the boat never arrives.
    void toLand() {
        scene->setStateCase(PlayStateMachine::eCase::Land);
        h.runFrames(30);
    }
    bool toSea(int mapId = 1) {
        const MapRow* row = GameTableManager::instance()->findRow<MapRow>(eTable::Map, mapId);
        if (!row || !player) return false;
        scene->setStateCase(PlayStateMachine::eCase::Fishing, TLib::Args{std::any(row)});
        return until(FishingStateMachine::eCase::Idle, 600) && (h.runFrames(20), true);
    }
    FishingStateMachine::eCase state() const { return player->getCurStateCase(); }
    // The play window open now: every entry of the island or a map opens a new one.
    UIPlayWindow* hudWindow() const { return window<UIPlayWindow>(UIPlayWindow::kPath); }

    engine::Entity* find(const std::string& path) const { return engine::World::instance().findByPath(path); }
    // Drawn: active and not faded out along its parents.
    bool shows(const std::string& path) const {
        engine::Entity* e = find(path);
        return e && e->activeInHierarchy() && engine::ui::CanvasGroup::effectiveAlpha(e) > 0.01f;
    }
    // A touch at its centre reaches it (or one of its children) through the canvas.
    bool takesTouch(const std::string& path) const { return reachesCentre(find(path)); }

    // One 1/60 s frame, noting the fishing state it ends in.
    void frame() {
        h.runFrame();
        if (!player) return;
        const auto state = player->getCurStateCase();
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until done() holds, at most maxFrames; whether it holds.
    template <class F>
    bool until(F done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) frame();
        return done();
    }
    bool until(FishingStateMachine::eCase state, int maxFrames) {
        return until([&] { return player && player->getCurStateCase() == state; }, maxFrames);
    }
    // Frames of unscaled time.
    void seconds(float s) { h.runFrames(static_cast<int>(s * 60.f + 0.5f)); }
    // Frames of 0.2 s (the most a timed work advances in one frame) for a span of play.
    void play(double s) { h.runFrames(static_cast<int>(s / 0.2 + 0.5), 0.2f); }

    template <class DB>
    DB* db(eDB key) const {
        return DBHelper::getDB<DB>(key);
    }
    GameUIManager* ui() const { return GameUIManager::instance(); }
    template <class W = UIGameWindow>
    W* window(const char* path) const {
        return ui()->getWindowByPath<W>(path);
    }
    float alpha(UIGameWindow* w) const { return w && w->canvasGroup() ? w->canvasGroup()->alpha() : -1.f; }
    bool screenBlocked(UIGameWindow* w) const { return w && w->screenBlock() && w->screenBlock()->activeSelf(); }
    // The text of the newest toast, or "".
    std::string lastToast() const;

    // A tap at the middle of an entity's rect on the screen (for entities a path does not tell apart);
    // false when it has no rect.
    bool tap(engine::Entity* e) { return tapEntity(h, e); }
    // A tap on the backdrop, far from any panel: the bottom-right corner.
    void tapBackdrop() {
        h.pointerDown({1880, 40});
        h.pointerUp({1880, 40});
    }

private:
    void addMenuButton() {
        engine::Node menu(engine::World::instance().findByPath("RootCanvas"));
        engine::Node button = menu.child("MenuButton").rect({0, 0}, {0, 0}, {0, 0}, {40, 40}, {160, 120});
        button.add<engine::ui::Image>();
        button.add<engine::ui::Button>()->onClick([this] {
            if (onMenu) onMenu();
        });
        // The menu sits under the windows opened later: it stays reachable
        // only where no window covers it.
        button->setAsFirstSibling();
    }
};

}  // namespace gametest
