#pragma once
// Loading screen keys.
// Compile-time texts, so they are usable from any static initialiser.
class eUILoading {
public:
    static constexpr const char* Wait = "UILoadingWait";
    static constexpr const char* Fade = "UILoadingFade";
    static constexpr const char* Scene = "UILoadingScene";
};
