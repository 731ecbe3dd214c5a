/*
 * Sets up what the rest of the game relies on and then moves to "Init". The steps run in a fixed
 * order within initialize: device options, settings assets, notifications, analytics, and the
 * scene load last.
 */
#include "game/flow/scene/StartScene.h"

#include <memory>

#include "engine/Application.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eScene.h"
#include "game/data/settings/GameSettings.h"
#include "game/flow/DebugSettings.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/notification/NotificationManager.h"

void StartScene::initialize() {
    GameScene::initialize();
    engine::ApplicationSettings& app = engine::Application::settings();
    app.screenNeverSleep = true;
    app.targetFrameRate = 60;
    app.multiTouchEnabled = false;

    // A missing settings asset is reported and start-up goes on, so neither asset can keep the
    // game from reaching "Init".
    if (GameSettings* settings = GameSettings::instance()) settings->initialize();
    else TLib::Console::error("Settings/GameSettings is missing: the game starts with its defaults");
    if (DebugSettings* debug = DebugSettings::instance()) debug->initialize();
    else TLib::Console::error("Settings/DebugSettings is missing: the console keeps its level");

    NotificationManager::initialize({NotificationChannel("channel_01", "Default_Channel", "Generic notifications")});
    // The callback is empty: no later step here depends on its being called.
    FirebaseAnalytics::initialize([] {});
    loadScene();
}

void StartScene::loadScene() {
    if (GameSceneManager* manager = GameSceneManager::instance())
        manager->loadScene(eScene::Init, std::make_shared<GameLoadSceneData>());
}
