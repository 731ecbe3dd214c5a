#pragma once
// Names of the window transition events; windows match events by these texts (FadeOutWindow is "FadeOuteWindow" in the templates too).
// Compile-time texts, so they are usable from any static initialiser.
class eWindowEvent {
public:
    static constexpr const char* None = "None";
    static constexpr const char* FadeInWindow = "FadeInWindow";
    static constexpr const char* FadeOutWindow = "FadeOuteWindow";
    static constexpr const char* FadeOutPrevWindow = "FadeOutPrevWindow";
    static constexpr const char* FadeInPrevWindow = "FadeInPrevWindow";
    static constexpr const char* ScaleUpWindow = "ScaleUpWindow";
    static constexpr const char* ScaleDownWindow = "ScaleDownWindow";
    static constexpr const char* ScaleUpYWindow = "ScaleUpYWindow";
    static constexpr const char* ScaleDownYWindow = "ScaleDownYWindow";
};
