#pragma once
// The root of the "Init" scene: the string table and every data table, then
// the managers and the player's databases in their fixed order, the store
// version check, the advert manager, and the asynchronous load of "Play"
// behind the scene loading screen, which stays until the play scene ends it.
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/flow/scene/GameScene.h"
#include "services/store/AndroidVersionChecker.h"

class InitScene : public GameScene {
public:
    ~InitScene() override;
    bool isVersionChecked() const { return m_isVersionChecked; }
    bool isFirstInstall() const { return m_isFirstInstall; }

    // Waits a frame at a time until every table load has completed, then calls back.
    engine::Routine coWaitLoadTable(std::function<void()> callback);
    void onTablesLoaded();
    void checkAndroidVersion();
    void checkVersion() { checkAndroidVersion(); }
    void doneVersionChecked();
    void loadScene();

    // Assigned in the scene.
    engine::Ref<TLib::AndroidVersionChecker> m_androidVersionChecker;

    // The time-out of the store read, in real seconds.
    static constexpr float kVersionCheckTimeOut = 2.f;

protected:
    void awake() override;
    void initialize() override;

private:
    void onVersionAnswer(bool needUpdate, const std::optional<std::string>& storeVersion);
    // Start-up goes on once, whichever of the prompt's actions fire.
    void continueAfterVersionCheck();

    bool m_isFirstInstall = false;
    bool m_isVersionChecked = false;
    engine::RoutineHandle m_waitTables;
    std::thread m_cryptoStart;  // the crypto library started while the tables load; joined before the databases
};
