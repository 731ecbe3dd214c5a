#pragma once
// The cross-promotion panels: the featured app above the list of further
// apps, or a no-network notice when the list cannot be had. Each rebuilds
// itself on RequestAppData and reports the request and every click through
// onLog. The landscape panel (inside the more-game window) puts the manager
// in local mode when it starts; the portrait one is for the test scene.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "services/crossapp/CrossAppManager.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace CrossApp {

// One list cell.
class UINormalData : public engine::Component {
public:
    engine::Ref<engine::ui::Button> clickBtn;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::Entity> download;
    engine::Ref<engine::Entity> installed;
    engine::Ref<engine::Entity> newUpdate;
    engine::Ref<engine::ui::Text> title;
};

namespace UI {

class UIController : public engine::Component {
public:
    static constexpr const char* kCellTemplate = "CrossApp/UINormalData";

    std::function<void(Log, const std::string&)> onLog;
    engine::Ref<engine::Entity> mainRoot;
    engine::Ref<engine::ui::Button> mainBtn;
    engine::Ref<engine::ui::Image> mainIcon;
    engine::Ref<engine::ui::Text> mainTitle;
    engine::Ref<engine::ui::Text> mainDesc;
    engine::Ref<engine::Entity> normalRoot;
    engine::Ref<engine::Entity> listParent;
    std::string appDataTemplate = kCellTemplate;
    engine::Ref<engine::Entity> noNetwork;

    void RequestAppData();
    void OnMainClick(const std::string& packageName);
    void OnNormalClick(const std::string& packageName);

protected:
    void awake() override;

private:
    void onAppData(bool success);
    void log(Log kind, const std::string& text) const;
    // The icon of an entry as a sprite, from the art (local) or the icon task.
    void requestIcon(const std::string& fileId, const std::string& localName,
                     std::function<void(std::shared_ptr<engine::Sprite>)> done);
};

class UILandScapeController : public UIController {
protected:
    void start() override;
};

class UIPortraitController : public UIController {};

}  // namespace UI

// The test scene's component: picks the source and requests the list on
// whichever panel is set, portrait first.
class Edit : public engine::Component {
public:
    enum class BuildType : int { Test = 0, Live = 1 };
    CrossAppManager::BuildType buildType = CrossAppManager::BuildType::Local;
    engine::Ref<UI::UIPortraitController> pController;
    engine::Ref<UI::UILandScapeController> lController;
    engine::Ref<CrossAppManager> crossAppManager;

protected:
    void start() override;
};

}  // namespace CrossApp
