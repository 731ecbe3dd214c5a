#pragma once
// The base of the game scenes' UI roots: its start sets up the UI manager on
// the scene's root canvas, message-box canvas and screen block.
#include "framework/core/scene/UIScene.h"

class UIAreaTitle;

class UIGameScene : public TLib::UIScene {
public:
    void initialize() override;
    // The banner naming the area entered, where the scene has one.
    virtual UIAreaTitle* uiAreaTitle() const { return nullptr; }
};
