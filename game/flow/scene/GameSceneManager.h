#pragma once
// The game's scene manager, a component kept across scene loads. For now it
// is the component that runs the frame-driven jobs of plain singletons (the
// table manager's load routine); scene switching is added by the game flow.
#include "framework/core/base/ComponentSingleton.h"

class GameSceneManager : public TLib::ComponentSingleton<GameSceneManager> {};
