#pragma once
// Plays a sound effect on a button click; templates bind the click to onPlay
// with the sound's Resource id.
#include "engine/core/Component.h"

class UIClickSoundEffect : public engine::Component {
public:
    void onPlay(int id);
};
