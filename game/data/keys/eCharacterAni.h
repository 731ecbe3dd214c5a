#pragma once
// Character animation names.
// Compile-time texts, so they are usable from any static initialiser.
class eCharacterAni {
public:
    static constexpr const char* Idle = "idle";
    static constexpr const char* Casting = "casting";
    static constexpr const char* Hook = "hook";
    static constexpr const char* Reeling = "reeling";
    static constexpr const char* IdleLand = "idle_land";
};
