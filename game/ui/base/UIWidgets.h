#pragma once
// Small components the game's templates put on interface objects: the
// resource bar of the building windows, a UI element that follows a world
// object, side decorations that stay beside a text of changing width, a
// title that hides itself when its animation ends, a row of grade icons and
// a canvas fitter that fits the screen's width or height.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Camera;
class Transform;
namespace ui {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

enum class eUITopWidget : int { Reset = 0, Material = 1, Ingredient = 2, Gold = 4, All = 2147483647 };

class UITopWidget : public TLib::UIPanel {
public:
    void awake() override;
    void initialize() override { TLib::UIPanel::initialize(); }
    // One flag replaces the current ones; two or more are added to them.
    void setUI(const std::vector<eUITopWidget>& flags);
    void refresh() override;
    void onOpenShop();
    void onBack();
    int flags() const { return m_uiTopFlags; }

    engine::Ref<engine::Entity> m_objGold;
    engine::Ref<engine::Entity> m_objMaterial;
    engine::Ref<engine::Entity> m_objIngredient;

private:
    int m_uiTopFlags = 0;
};

class UIWorldPositionTracker : public engine::Component {
public:
    void awake() override;
    void onEnable() override { place(); }
    void lateUpdate() override { place(); }
    void setWorldTarget(engine::Transform* target);

    engine::Ref<engine::Transform> m_worldTransform;
    engine::Ref<engine::ui::Canvas> m_rootCanvas;

private:
    void place();
    engine::Ref<engine::ui::RectTransform> m_rectCanvas;
    engine::Ref<engine::ui::RectTransform> m_rectTransform;
    engine::Ref<engine::Camera> m_mainCamera;
};

class UITextSideAttacher : public engine::Component {
public:
    void awake() override;
    void onEnable() override { run(); }
    // The text's layout may change any frame: a run with the width unchanged moves nothing.
    void lateUpdate() override { run(); }
    void run();

    engine::Ref<engine::ui::RectTransform> m_left;
    engine::Ref<engine::ui::RectTransform> m_right;
    float m_spacing = 0;

private:
    engine::Ref<engine::ui::Text> m_text;
    float m_prevPreferrdWidth = -1;
};

class UITitle : public engine::Component {
public:
    // The title's animation calls it at its end.
    void onAnimationEndEvent() { entity()->setActive(false); }
    engine::Ref<engine::Component> m_animator;
};

class UIGrade : public engine::Component {
public:
    void awake() override { reset(); }
    void reset();
    void setGrade(int grade);
    std::vector<engine::Ref<engine::ui::Image>> m_icons;
};

class CanvasMatchWidthOrHeight : public engine::Component {
public:
    enum class eMode : int { Portrait = 0, Landscape = 1 };
    void awake() override;
    // The weight for a screen: 0 matches the width, 1 the height.
    static float matchFor(eMode mode, int width, int height);
    eMode mode = eMode::Landscape;
};
