#pragma once
// Object tags.
// Compile-time texts, so they are usable from any static initialiser.
class eTag {
public:
    static constexpr const char* RootCanvas = "RootCanvas";
    static constexpr const char* MessageBoxCanvas = "MessageBoxCanvas";
    static constexpr const char* ScreenBlock = "ScreenBlock";
    static constexpr const char* Hook = "Hook";
    static constexpr const char* Boat = "Boat";
};
