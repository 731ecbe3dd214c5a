#pragma once
// The aquarium window: the aquarium scene's only main window, holding the
// panel with the feeding, slot and chest panels and the buttons to the shop,
// the chest tip, the aquarium choice and the screenshot. Closing it leaves
// the aquarium for the play scene. Also the two small windows the panel
// opens: the chest tip list and the screenshot with its share.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/UIPanel.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine {
class Entity;
class Texture2D;
class Transform;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui
class UIFishFarmFeed;
class UIFishFarmSlots;
class UIFishFarmChest;
class UIFishFarmChestTipLayoutGroup;

class UIFishFarmPanel : public TLib::UIPanel {
public:
    void awake() override;
    void initialize() override;

    void onOpenShop();
    void onOpenTip();
    void onOpenShare();
    void onOpenFishFarmSelect();
    void onHide() {}

    UIFishFarmFeed* uiFishFarmFeed() const;
    UIFishFarmSlots* uiFishFarmSlots() const;
    UIFishFarmChest* uiFishFarmChest() const;

    engine::Ref<UIFishFarmFeed> m_uiFishFarmFeed;
    engine::Ref<UIFishFarmSlots> m_uiFishFarmSlots;
    engine::Ref<UIFishFarmChest> m_uiFishFarmChest;
    bool isRoutinePlaying = false;

private:
    engine::Routine coCaptureScreenShot();
    engine::Ref<engine::Transform> m_logo;
};

class UIFishFarmWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIFishFarmWindow/UIFishFarmWindow";
    using UIGameWindow::onClose;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    // Leaves the aquarium: the play scene is loaded and the heart collection pauses.
    void onClose() override;
    void back() override { onClose(); }
    void setActiveMainPanel(bool active, bool isFade);
    // What the game's refresh messages reach.
    void refreshChest();
    void refreshSlot(int slotUID);

    UIFishFarmPanel* uiFishFarmPanel() const { return m_uiFishFarmPanel.get(); }

    engine::Ref<engine::ui::CanvasGroup> m_windowCanvasGroup;
    engine::Ref<UIFishFarmPanel> m_uiFishFarmPanel;

private:
    bool m_leaving = false;
};

class UIFishFarmTipWindow : public UIGameWindow {
public:
    using UIGameWindow::Dispose;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;

    engine::Ref<UIFishFarmChestTipLayoutGroup> m_layoutGroup;

protected:
    void Dispose(bool disposing) override;
};

class UIScreenShotWindowCreateData : public UIGameWindowCreateData {
public:
    std::shared_ptr<engine::Texture2D> texScreenShot;
};

class UIScreenShotWindow : public UIGameWindow {
public:
    using UIGameWindow::onClose;
    static constexpr const char* kShareSubject = "Tidewell";
    static constexpr const char* kMimeType = "image/png";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    // Hands this window's own capture to the share sheet; a capture that
    // was not written is reported as a failure, never replaced by an older file.
    void onShare();
    void onClose() override;

    // The file this window wrote, once written.
    const std::optional<std::filesystem::path>& savedPath() const { return m_savedPath; }
    const std::shared_ptr<engine::Texture2D>& texScreenShot() const { return m_texScreenShot; }

    engine::Ref<engine::Entity> m_objBlink;
    engine::Ref<engine::ui::Image> m_imgFrame;
    engine::Ref<engine::ui::Image> m_imgScreenShot;

private:
    std::shared_ptr<engine::Texture2D> m_texScreenShot;
    std::optional<std::filesystem::path> m_savedPath;
};
