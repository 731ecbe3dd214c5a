#pragma once
// Two small HUD effects: a burst that pops and fades each time it is
// switched on, and a pulse that breathes while it is on. Both on unscaled
// time, so they run while game time is stopped.
#include "engine/core/Component.h"

class UIBurst : public engine::Component {
public:
    void onEnable() override;
};

class UIPulse : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;
};
