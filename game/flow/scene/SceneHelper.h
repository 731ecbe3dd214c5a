#pragma once
// The scene moves that windows and tutorials ask for. Between a scene load's
// start and the new scene's start no scene is current, and the moves aimed
// at the play scene do nothing.
class MapRow;

class SceneHelper {
public:
    // Reloads the player's data through "LoadData", behind the scene loading screen.
    static void loadScenePlayReload();
    // Opens another aquarium, behind the scene loading screen.
    static void loadSceneFishFarmToFishFarm(int fishFarmId);
    // Sails to a fishing map from the play scene; asks first unless noAsk.
    // A missing or inactive map does nothing.
    static void moveFishingMapFromPlayScene(const MapRow* mapRow, bool noAsk = false);
    // Back to the island from the play scene.
    static void moveLandMapByPlayScene();
};
