#pragma once
// Scene names.
// Compile-time texts, so they are usable from any static initialiser.
class eScene {
public:
    static constexpr const char* Start = "Start";
    static constexpr const char* Init = "Init";
    static constexpr const char* Cartoon = "Cartoon";
    static constexpr const char* Play = "Play";
    static constexpr const char* MapEditor = "MapEditor";
    static constexpr const char* LoadData = "LoadData";
    static constexpr const char* FishFarm = "FishFarm";
    static constexpr const char* AppTracker = "AppTracker";
    // The test scenes of debug builds.
    static constexpr const char* JsonTest = "JsonTest";
    static constexpr const char* Samples = "Samples";
};
