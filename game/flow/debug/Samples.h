#pragma once
// The samples scene's components: a scroll view that drives a camera across
// a strip of the sea, and a slot reel that stops on a fish picked for it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Gui.h"
#include "framework/ui/UISlotSelector.h"

namespace engine {
class Camera;
class Transform;
namespace ui {
class Button;
class Image;
class ScrollRect;
}  // namespace ui
}  // namespace engine

// Kept for the test scenes: it does nothing.
class TestCompression : public engine::Component {};

class UIScrollTest : public engine::Component {
public:
    void update() override;

    engine::Ref<engine::Camera> m_targetCam;
    engine::Ref<engine::ui::ScrollRect> m_scrollRect;
    engine::Ref<engine::Transform> m_start;
    engine::Ref<engine::Transform> m_end;
};

// One slot of the sample reel: a fish picture.
class UISampleSlotItem : public TLib::UISlotSelectorNodeItem {
public:
    static constexpr const char* kPath = "Debug/UISampleSlotItem";
    void copy(TLib::UISlotSelectorNodeItem* item) override;
    void setSprite(const std::string& sprite);
    const std::string& sprite() const { return m_sprite; }

    engine::Ref<engine::ui::Image> m_image;

private:
    std::string m_sprite;
};

class UISlotSelectorSample : public engine::Component {
public:
    void start() override;
    void onChange();

    engine::Ref<TLib::UISlotSelector> m_selector;
    engine::Ref<engine::ui::Button> m_changeButton;
    std::string m_nodeItemPrefab = UISampleSlotItem::kPath;
};

// The scene's menu back to the game.
class UISamplesScene : public engine::ui::GuiBehaviour {
public:
    void onGUI() override;
};
