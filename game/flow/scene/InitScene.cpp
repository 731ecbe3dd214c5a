/*
 * Runs the game's start-up as a chain in which each step starts the next: table loading, a
 * per-frame wait, the setup of managers and save data, the version check, and the load of Play.
 * The managers are set up only after the tables are loaded. The crypto library is prepared on a
 * thread alongside the table loading and joined before save data is touched. The version answer
 * may come back later through callbacks, which hold a Ref to the scene and do nothing once it is
 * gone.
 */
#include "game/flow/scene/InitScene.h"

#include <exception>
#include <memory>
#include <system_error>

#include "engine/Application.h"
#include "framework/core/console/Console.h"
#include "framework/core/io/AES.h"
#include "framework/core/system/ApplicationHelper.h"
#include "framework/ui/UILoadingCreateData.h"
#include "game/data/keys/eCommon.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/LocalManager.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/helper/TimeManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUpdateMessageWindow.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/UILoadingScreens.h"
#include "services/ads/GameAdsManager.h"
#include "services/crossapp/CrossAppManager.h"
#include "services/social/GameSocialManager.h"
#include "services/vibration/VibrationManager.h"

void InitScene::awake() {
    GameScene::awake();
    TLib::Console::assertion(static_cast<bool>(m_androidVersionChecker), "m_androidVersionChecker is null");
}

InitScene::~InitScene() {
    // Destroying a std::thread that is still joinable ends the program, so a scene closed before
    // its tables have loaded must wait here.
    if (m_cryptoStart.joinable()) m_cryptoStart.join();
}

void InitScene::initialize() {
    GameScene::initialize();
    // Assigning over a joinable thread would end the program as well, so a thread already held is
    // kept.
    if (!m_cryptoStart.joinable()) {
        try {
            m_cryptoStart = std::thread(TLib::AES::Prepare);
        } catch (const std::system_error&) {
            // No thread to be had: the first save or read starts the library.
        }
    }
    if (LocalManager* local = LocalManager::instance()) local->initialize();
    try {
        GameTableManager::instance()->initialize(nullptr);
    } catch (const std::exception& e) {
        // The loads that did start are still waited for; what failed stays empty.
        TLib::Console::error("Table loading failed to start: {0}", std::string(e.what()));
    }
    m_waitTables = startRoutine(coWaitLoadTable([this] { onTablesLoaded(); }));
}

// Checks before it waits, so tables that are already loaded cost no extra frame. The callback runs
// once, inside the routine, and the routine then ends.
engine::Routine InitScene::coWaitLoadTable(std::function<void()> callback) {
    for (;;) {
        if (GameTableManager::instance()->isLoaded()) {
            if (callback) callback();
            co_return;
        }
        co_await engine::nextFrame();
    }
}

void InitScene::onTablesLoaded() {
    // The databases below are saved or loaded in this same call, so the preparation has to be
    // complete by then. If no thread could be started, there is nothing to join.
    if (m_cryptoStart.joinable()) m_cryptoStart.join();
    if (GamePoolManager* pools = GamePoolManager::instance()) {
        // The manager is made on first use, with no pools listed on it: the start-up's own list.
        if (pools->m_gamePools.empty()) pools->m_gamePools = GamePoolManager::scenePools();
        pools->initialize();
    }
    if (GameMsgManager* msgs = GameMsgManager::instance()) msgs->initialize();
    if (TimeManager* time = TimeManager::instance()) time->initailize();
    if (GameSchedulerManager* scheduler = GameSchedulerManager::instance()) scheduler->Initialize();
    VibrationManager::initialize();
    CrossApp::CrossAppManager::instance()->setBuildType(CrossApp::CrossAppManager::eBuildType::Local);
    UserDatabaseManager* databases = UserDatabaseManager::instance();
    if (databases) databases->initialize();
    if (GameSocialManager* social = GameSocialManager::instance()) social->initActivePlatforms();
    if (GameSoundManager* sound = GameSoundManager::instance()) sound->initialize();
    if (databases) {
        // Asked before anything is written, and kept for loadScene(), which passes it to Play. A
        // first run writes the initial databases; later runs read the existing ones.
        m_isFirstInstall = databases->isDatasEmpty();
        if (m_isFirstInstall) databases->saveAllDB();
        else databases->loadAllDB();
    }
    checkAndroidVersion();
}

void InitScene::checkAndroidVersion() {
    TLib::Console::trace("Version Checking...");
    const int limit = GameTableManager::instance()->getCommonIntValue(eCommon::VersionCheckCount);
    TLib::AndroidVersionChecker* checker = m_androidVersionChecker.get();
    if (!checker) {
        // Nothing to ask: start-up goes on as it does offline.
        onVersionAnswer(false, std::nullopt);
        return;
    }
    // The answer can arrive after this scene has been destroyed, so the callback goes through a
    // Ref and tests it instead of capturing a bare pointer.
    checker->check(limit, kVersionCheckTimeOut,
                   [self = engine::Ref<InitScene>(this)](bool needUpdate, std::optional<std::string> version) {
                       if (InitScene* s = self.get()) s->onVersionAnswer(needUpdate, version);
                   });
}

// Only needUpdate decides what happens; the store version is just logged, as an empty text when
// there is none.
void InitScene::onVersionAnswer(bool needUpdate, const std::optional<std::string>& storeVersion) {
    TLib::Console::trace("playStoreVersion : {0}", storeVersion.value_or(""));
    if (!needUpdate) {
        continueAfterVersionCheck();
        return;
    }
    engine::Ref<InitScene> self(this);
    auto next = [self] {
        if (InitScene* s = self.get()) s->continueAfterVersionCheck();
    };
    // Opening the store does not hold the game back: the start-up goes on right after the request.
    auto yes = [next] {
        TLib::ApplicationHelper::openMarket(engine::Application::settings().identifier);
        next();
    };
    GameMsgManager* msgs = GameMsgManager::instance();
    // With no message manager the question cannot be shown, so the start-up continues as if it had
    // been declined.
    if (!msgs) {
        next();
        return;
    }
    // All three callbacks lead to continueAfterVersionCheck(), so no answer to the window leaves
    // the start-up waiting.
    msgs->addMsg(std::make_shared<MsgUpdateMessageWindow>(StringHelper::get(eString::MsgNewVersion), yes, next, next));
}

void InitScene::continueAfterVersionCheck() {
    // Lets only the first answer through. If the window reported both a choice and its closing,
    // the second call would find the flag set and Play would not be loaded twice.
    if (!m_isVersionChecked) doneVersionChecked();
}

void InitScene::doneVersionChecked() {
    TLib::Console::trace("Version Checked!!");
    // Set before the load begins, so that a further answer is already ignored while Play is
    // loading.
    m_isVersionChecked = true;
    loadScene();
}

void InitScene::loadScene() {
    if (GameAdsManager* ads = GameAdsManager::instance()) ads->initialize();
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    create->allowHide = false;
    auto data = std::make_shared<PlayLoadSceneData>();
    data->isFirstInstall = m_isFirstInstall;
    // The step and the fallback below share one data object, so Play learns of a first install
    // whichever way it is loaded.
    create->container->add(std::make_shared<GameLoadingItemAsyncLoadScene>(eScene::Play, data));
    GameUILoadingManager* loading = GameUILoadingManager::instance();
    // The step in the container runs only through the loading screen. When that cannot start, the
    // scene manager is asked directly, with a callback that ignores progress because no screen is
    // there to show it.
    if (!loading || !loading->start<UILoadingScene>(eUILoading::Scene, create)) {
        TLib::Console::error("The scene loading screen could not start; Play is loaded without it");
        if (GameSceneManager* manager = GameSceneManager::instance())
            manager->asyncLoadScene(
                eScene::Play, [](float) {}, data);
    }
}
