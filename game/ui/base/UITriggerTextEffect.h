#pragma once
// A pooled floating text of the play window that rises and blinks, then
// returns to its pool. The effect itself comes with the interface.
class UITriggerTextEffect {
public:
    enum class Type : int { Fishing = 0, Damage = 1 };
};
