#pragma once
// The engine's own scene, shown until the game's scenes exist: a sea with
// a swimming fish, a boat, an island, a fishing line and bubbles, and a
// canvas with panels, a button that reacts, a gauge, a radial timer, a
// half-transparent group, a clipped scrolling list and texts in Latin,
// Korean, Japanese, Chinese, Thai and Hindi. The back key quits.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class LineRenderer;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class EngineDemo {
public:
    static constexpr const char* kSceneName = "EngineDemo";
    // Registers the scene (idempotent).
    static void registerScene();
};

// Swims its entity to and fro and turns the sprite to face the way it goes;
// keeps a fishing line from an anchor to the fish.
class DemoSwimmer : public engine::Component {
public:
    void update() override;
    engine::Ref<engine::SpriteRenderer> m_sprite;
    engine::Ref<engine::LineRenderer> m_line;
    engine::Ref<engine::Entity> m_rodTip;
    float m_width = 4.f, m_speed = 0.6f, m_baseY = -3.4f;

private:
    float m_phase = 0;
};

// The demo's interface: counts the button's clicks, moves the gauge, the
// timer and the scrolling list, and quits on the back key.
class DemoController : public engine::Component {
public:
    void start() override;
    void update() override;
    void onDestroy() override;
    int clicks() const { return m_clicks; }

    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::ui::Text> m_buttonLabel;
    engine::Ref<engine::ui::Image> m_buttonImage;
    engine::Ref<engine::ui::Image> m_gauge;
    engine::Ref<engine::ui::Image> m_timer;
    engine::Ref<engine::ui::RectTransform> m_scrollContent;

private:
    int m_clicks = 0;
    float m_time = 0;
    engine::Event<>::Id m_backId = 0;
};
