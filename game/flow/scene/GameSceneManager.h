#pragma once
// The game's scene switcher, kept across scene loads. Besides switching
// scenes it answers the application's pause and resume: the clock is told,
// and once the game is past its start-up scenes the aquarium, map and status
// databases are saved, the timed works of the aquarium and the respawns are
// brought up to the clock, and pending notifications are cancelled.
//
// It is also the component that runs the frame-driven jobs of plain
// singletons (the table manager's load routine).
#include "framework/core/scene/SceneManager.h"

class GameSceneManager : public TLib::SceneManager<GameSceneManager> {
public:
    // The scene name given to the most recent load request; empty in the first scene.
    const std::string& currentSceneName() const { return m_currentSceneName; }

    // Saves the aquarium database, then the map database, then the status
    // database, unless the game is still in its start-up scenes. The in-game
    // quit calls it too.
    void saveByPauseOrQuit();
    // On resume only: the aquarium's works, then the chest respawns, then the
    // item respawns, each up to the clock's time.
    void syncSchedulerByPause(bool pause);
    // Cancels all pending notifications, on pause and resume alike.
    void sendNotifyByPause(bool pause);

protected:
    void onApplicationPause(bool pause) override;

private:
    // Empty (the first scene is still running), "Start" or "Init".
    bool isStartUp() const;
};
