#pragma once
// The game's loading-screen manager: its screens are the templates under
// "UI/UILoading" ("UILoadingScene", "UILoadingFade", "UILoadingWait"), made
// under the loading canvas that the manager's own template carries
// ("UI/UILoading/GameUILoadingManager").
#include <string>

#include "framework/ui/UILoadingManager.h"

class GameUILoadingManager : public TLib::Loading::UILoadingManager<GameUILoadingManager> {
public:
    static constexpr const char* kTemplatePath = "UI/UILoading/GameUILoadingManager";

    std::string getPath() const override { return "UI/UILoading"; }
};
