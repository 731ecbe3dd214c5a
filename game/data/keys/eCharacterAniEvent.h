#pragma once
// Character animation event names.
// Compile-time texts, so they are usable from any static initialiser.
class eCharacterAniEvent {
public:
    static constexpr const char* Casting = "casting";
};
