/*
 * Builds a demo scene in code and animates it. EngineDemo::registerScene hands the scene loader a
 * function that runs buildWorld, then buildCanvas; these create the nodes, add the components and
 * store references to the moving parts in the public fields of DemoSwimmer and DemoController.
 * From then on the two components work apart from each other: the swimmer drives the fish and the
 * fishing line, the controller drives the widgets. Both derive their motion from time they add up
 * themselves, and both test a reference before using it, so a field left unset just leaves that
 * part still.
 */
#include "app/EngineDemo.h"

#include <cmath>
#include <string>

#include "engine/Application.h"
#include "engine/world/Camera.h"
#include "engine/core/Entity.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"

using namespace engine;

namespace {
// The two button colours are used by buildCanvas for the first look and by DemoController after
// clicks, so they are shared here to keep both in step.
const Color kInk{0.09f, 0.16f, 0.24f, 1};
const Color kButton{0.98f, 0.62f, 0.18f, 1};
const Color kButtonClicked{0.36f, 0.75f, 0.38f, 1};

// A rectangle from the canvas's top-left corner: x right, y down, in canvas units.
Node place(Node n, float x, float y, float w, float h) { return n.rect({0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h}); }

// Adds an image to the node and returns it so the caller can go on setting it up. The type is
// touched only for sliced images; the gauge and the timer leave `sliced` off and choose Filled
// themselves afterwards.
ui::Image* image(Node n, const std::string& sprite, Color c, bool sliced = false) {
    auto* img = n.add<ui::Image>();
    img->setSprite(sprite);
    img->setColor(c);
    if (sliced) img->setType(ui::ImageType::Sliced);
    return img;
}

ui::Text* text(Node n, const std::string& str, const std::string& font, int size, Color c,
               ui::TextAnchor a = ui::TextAnchor::MiddleLeft) {
    auto* t = n.add<ui::Text>();
    t->setFont(font);
    t->setFontSize(size);
    t->setColor(c);
    t->setAlignment(a);
    t->setText(str);
    // Labels are kept out of hit testing. The button's label covers the whole button, so as a
    // target it would stand between the pointer and the button.
    t->setRaycastTarget(false);
    return t;
}

// Creation order matters here: the boat's rod tip must exist before the swimmer can refer to it,
// and the line is handed to the swimmer once both exist.
void buildWorld(Scene& scene) {
    Node cam(scene.createRoot("Main Camera"));
    cam.tag("MainCamera").position({0, 0, -10});
    auto* camera = cam.add<Camera>();
    camera->setOrthographicSize(5.4f);
    camera->setBackgroundColor({0.55f, 0.82f, 0.95f, 1});

    Node sea(scene.createRoot("Sea"));
    sea.position({0, -3.5f, 5}).scale({5000, 1.6f, 1});
    auto* water = sea.add<SpriteRenderer>();
    water->setSprite("Engine/Water");
    // Draw order in the world: the water at -10 lies behind, then the fishing line at 1, the fish
    // at 2 and its bubbles at 3, so the line's end is hidden by the fish and not drawn across it.
    water->setSortingOrder(-10);

    Node island(scene.createRoot("Island"));
    island.position({-6.2f, -2.1f, 0});
    island.add<SpriteRenderer>()->setSprite("Engine/Island");

    Node house(scene.createRoot("House"));
    house.position({-5.7f, -1.2f, 0}).scale({0.6f, 0.6f, 1});
    house.add<SpriteRenderer>()->setSprite("Engine/House");

    Node boat(scene.createRoot("Boat"));
    boat.position({7.8f, -1.4f, 0});
    boat.add<SpriteRenderer>()->setSprite("Engine/Boat");
    // An empty child marks where the line starts. Being a child of the boat, it follows if the
    // boat is moved.
    Node tip = boat.child("RodTip");
    tip.position({-0.9f, 0.9f, 0});

    Node fish(scene.createRoot("Fish"));
    // This place lasts until the first DemoSwimmer::update, which sets the whole position from
    // m_baseY and m_width. To move the fish's path, change those fields.
    fish.position({0, -3.3f, 0});
    auto* fishSprite = fish.add<SpriteRenderer>();
    fishSprite->setSprite("Engine/TropicalFish");
    fishSprite->setSortingOrder(2);
    auto* swimmer = fish.add<DemoSwimmer>();
    swimmer->m_sprite = fishSprite;
    swimmer->m_rodTip = tip.entity();

    Node line(scene.createRoot("FishingLine"));
    auto* lr = line.add<LineRenderer>();
    // DemoSwimmer::update writes points 0 (rod tip) and 1 (fish), so the line needs both from the
    // start.
    lr->setPositionCount(2);
    lr->setWidth(0.03f);
    lr->setColor({1, 1, 1, 0.9f});
    lr->setSortingOrder(1);
    swimmer->m_line = lr;

    // The emitter is a child of the fish, so bubbles start from wherever the fish has swum to.
    Node bubbles = fish.child("Bubbles");
    bubbles.position({0.4f, 0.3f, 0});
    auto* ps = bubbles.add<ParticleSystem>();
    ps->setEmissionRate(6);
    ps->setStartLifetime(1.6f);
    ps->setStartSpeed(0.9f);
    ps->setStartSize(0.16f);
    ps->setSpreadAngle(18);
    ps->setStartColor({0.85f, 0.95f, 1, 0.9f});
    // Same colour as the start with alpha 0, so a bubble fades out over its life without changing
    // hue.
    ps->setEndColor({0.85f, 0.95f, 1, 0});
    ps->setSortingOrder(3);
    ps->setBurstCount(4);
}

void buildCanvas(Scene& scene) {
    Node root(scene.createRoot("Canvas"));
    root.add<ui::Canvas>();
    auto* scaler = root.add<ui::CanvasScaler>();
    scaler->setReferenceResolution(ui::CanvasScaler::kDesignResolution);
    scaler->setMatchWidthOrHeight(0.5f);
    // The controller sits on the canvas root and gets its references below, as the widgets are
    // made. They must be set before its start() runs, since that is where the click handler is
    // attached.
    auto* demo = root.add<DemoController>();

    // Texts in the game's scripts, each with the font the game would name.
    Node panel = place(root.child("Panel"), 40, 40, 900, 560);
    image(panel, "Engine/Panel", {1, 1, 1, 0.9f}, true);
    text(place(panel.child("Title"), 40, 24, 820, 70), "Wavemoor engine", "Font/NotoSans-Bold", 52, kInk);
    struct Line {
        const char* text;
        const char* font;
    };
    // Each row pairs a string with a font that is to draw its script. The last row mixes colour
    // and size tags with emoji in the default font.
    const Line lines[] = {
        {"Latin: The quick brown fish jumps over the boat.", "Font/Default"},
        {"한국어: 바다에서 물고기를 낚아 보세요", "Font/SpoqaHanSansKR-Regular"},
        {"日本語: 海で魚を釣りましょう", "Font/SpoqaHanSansJP-Regular"},
        {"中文: 我们去海上钓鱼吧", "Font/NotoSansCJKsc-Regular"},
        {"ไทย: ไปตกปลาในทะเลกันเถอะ", "Font/NotoSansThai-Regular"},
        {"हिन्दी: चलो समुद्र में मछली पकड़ें", "Font/NotoSansDevanagari-Regular"},
        {"<color=#E0492B>Rich</color> text, <size=44>sizes</size> and 🐟🐚🎁", "Font/Default"},
    };
    float y = 110;
    int i = 0;
    // Rows are 60 high and 62 apart. The seventh starts at 110 + 6 * 62 = 482 and ends at 542,
    // inside the panel's height of 560; an eighth would need a taller panel.
    for (const Line& l : lines) {
        text(place(panel.child("Text" + std::to_string(i++)), 40, y, 820, 60), l.text, l.font, 32, kInk);
        y += 62;
    }

    // A button that reacts: pressed it darkens, each click counts.
    Node button = place(root.child("Button"), 1040, 60, 400, 140);
    auto* bimg = image(button, "Engine/Button", kButton, true);
    auto* b = button.add<ui::Button>();
    auto* label = text(button.child("Label").fullScreen(), "Tap me", "Font/NotoSans-Bold", 46, Color::white(),
                       ui::TextAnchor::MiddleCenter);
    // DemoController uses the button for clicks and the pressed state, the label for the count and
    // the image for the colour.
    demo->m_button = b;
    demo->m_buttonLabel = label;
    demo->m_buttonImage = bimg;

    // A gauge and a radial timer.
    Node gauge = place(root.child("Gauge"), 1040, 240, 560, 48);
    image(gauge, "Engine/Bar", {0, 0, 0, 0.35f}, true);
    Node fill = gauge.child("Fill").fullScreen();
    auto* fillImg = image(fill, "", {0.3f, 0.85f, 0.45f, 1});
    // The fill covers the full gauge and is revealed by its fill amount, which
    // DemoController::update sets; the rectangle itself stays the same size.
    fillImg->setType(ui::ImageType::Filled);
    fillImg->setFillMethod(ui::FillMethod::Horizontal);
    demo->m_gauge = fillImg;
    Node timer = place(root.child("Timer"), 1660, 200, 130, 130);
    auto* timerImg = image(timer, "Engine/Circle", {1, 0.85f, 0.2f, 1});
    timerImg->setType(ui::ImageType::Filled);
    timerImg->setFillMethod(ui::FillMethod::Radial360);
    demo->m_timer = timerImg;

    // A half-transparent group.
    Node faded = place(root.child("Faded"), 1040, 330, 560, 110);
    faded.add<ui::CanvasGroup>()->setAlpha(0.5f);
    image(faded, "Engine/Panel", {0.1f, 0.2f, 0.5f, 1}, true);
    text(place(faded.child("Label"), 24, 0, 520, 110), "Canvas group at half alpha", "Font/Default", 32,
         Color::white());

    // A scroll view: the viewport clips the list moving through it.
    Node view = place(root.child("ScrollView"), 1040, 470, 560, 300);
    image(view, "Engine/Panel", {1, 1, 1, 0.75f}, true);
    // Anchored to all four sides with a size of -24, the viewport is the view less 12 units at
    // each edge: 560 by 300 becomes 536 by 276.
    Node viewport = view.child("Viewport").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -24});
    viewport.add<ui::RectMask2D>();
    // The content hangs from the viewport's top edge, so a positive y offset scrolls it up. Its
    // height is 8 items of 80 plus a spacing of 10 each, 720 in all. The item count also appears
    // in the loop below and in the travel in DemoController::update; change them together.
    Node content = viewport.child("Content").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 8 * 90});
    auto* column = content.add<ui::VerticalLayoutGroup>();
    column->setSpacing(10);
    column->setChildControlCross(true);
    const char* icons[] = {"Engine/Fish", "Engine/Crab",    "Engine/Shell", "Engine/Coin",
                           "Engine/Gift", "Engine/Octopus", "Engine/Whale", "Engine/Anchor"};
    const char* names[] = {"Fish", "Crab", "Shell", "Coin", "Gift", "Octopus", "Whale", "Anchor"};
    // Both arrays must hold at least as many entries as this loop counts, as they are indexed by
    // k. Even and odd items get different tints so that the rows can be told apart while moving.
    for (int k = 0; k < 8; ++k) {
        Node item = content.child("Item" + std::to_string(k)).rect({0, 1}, {0, 1}, {0, 1}, {0, 0}, {500, 80});
        image(item, "Engine/Bar", k % 2 ? Color{0.86f, 0.93f, 1, 1} : Color{0.93f, 0.97f, 1, 1}, true);
        image(place(item.child("Icon"), 12, 6, 68, 68), icons[k], Color::white());
        text(place(item.child("Name"), 100, 0, 380, 80), names[k], "Font/Default", 34, kInk);
    }
    demo->m_scrollContent = ui::RectTransform::of(content.entity());

    // Emoji art as interface images.
    Node row = place(root.child("Icons"), 1040, 930, 800, 110);
    // Six images of 100 with five gaps of 20 take 700 units, which fits the row's 800.
    auto* h = row.add<ui::HorizontalLayoutGroup>();
    h->setSpacing(20);
    const char* art[] = {"Engine/Coin", "Engine/Gift", "Engine/Shell", "Engine/House", "Engine/Anchor", "Engine/Rod"};
    for (int k = 0; k < 6; ++k)
        image(row.child(std::string("Art") + std::to_string(k)).rect({0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}),
              art[k], Color::white());
    text(place(root.child("Hint"), 40, 1010, 1200, 50), "Escape quits. Click the button.", "Font/Default", 32,
         {1, 1, 1, 0.95f});
}
}  // namespace

// The phase grows by 0.6 a second at the default speed, so one trip to and fro takes 2 * pi / 0.6,
// about 10.5 seconds, between x = -4 and x = 4.
void DemoSwimmer::update() {
    m_phase += Time::deltaTime() * m_speed;
    float x = std::sin(m_phase) * m_width;
    // The cosine is the slope of the sine above, so its sign tells the direction of travel for a
    // positive width and speed. It flips exactly at the turning points.
    float dx = std::cos(m_phase);
    // Bobs 0.25 around m_baseY, from -3.65 to -3.15 by default. The factors 3.1 here and 2.3 for
    // the tilt keep both out of step with the swim, so the motion does not look like a short loop.
    transform()->setPosition({x, m_baseY + 0.25f * std::sin(m_phase * 3.1f), 0});
    transform()->setLocalEulerAngles({0, 0, 8.f * std::sin(m_phase * 2.3f)});
    // The art faces left: mirror it while it swims right.
    if (m_sprite) m_sprite->setFlipX(dx > 0);
    if (m_line && m_rodTip) {
        // Set after the fish has moved, so the line's end uses this frame's position and does not
        // trail behind. The end sits 0.3 above the fish's own position.
        m_line->setPosition(0, m_rodTip->transform()->position());
        m_line->setPosition(1, transform()->position() + Vector3{0, 0.3f, 0});
    }
}

void DemoController::start() {
    if (m_button) {
        // The handler holds a Ref and tests it before use, so a click that arrives once the
        // controller is gone does nothing.
        m_button->onClick([self = Ref<DemoController>(this)] {
            if (!self) return;
            ++self->m_clicks;
            if (self->m_buttonLabel) self->m_buttonLabel->setText("Clicked " + std::to_string(self->m_clicks));
            // Odd counts show the clicked colour, even counts the first one: click 1 turns the
            // button green, click 2 orange again.
            if (self->m_buttonImage) self->m_buttonImage->setColor(self->m_clicks % 2 ? kButtonClicked : kButton);
        });
    }
    // The id is kept because onDestroy needs it to take this handler off again.
    m_backId = ui::Input::backKeyPressed().subscribe([] { Application::quit(); });
}

// The back key event is reached through a static call and is not owned by this component, so
// without this the quit handler would stay on after the scene is gone.
void DemoController::onDestroy() { ui::Input::backKeyPressed().unsubscribe(m_backId); }

void DemoController::update() {
    m_time += Time::deltaTime();
    if (m_button && m_buttonImage) {
        // The colour is worked out afresh from the click count each frame. Multiplying the image's
        // current colour instead would darken it further on every frame the button is held.
        Color c = m_clicks % 2 ? kButtonClicked : kButton;
        if (m_button->isPressed()) c = c * Color{0.75f, 0.75f, 0.75f, 1};
        m_buttonImage->setColor(c);
    }
    // Swings between empty and full, starting at half, with a period of 2 * pi / 0.8, about 7.9
    // seconds.
    if (m_gauge) m_gauge->setFillAmount(0.5f + 0.5f * std::sin(m_time * 0.8f));
    // Fills once every 4 seconds and then drops back to empty: at 5 seconds the amount is 0.25.
    if (m_timer) m_timer->setFillAmount(std::fmod(m_time / 4.f, 1.f));
    if (m_scrollContent) {
        // Up and down through the list, past both ends of the viewport.
        float travel = 8 * 90 - 200;
        // The offset runs from 0 to 720 - 200 = 520 and back in 4 * pi, about 12.6 seconds. At 520
        // the last 200 units of the list are left in a viewport 276 high, so its end is seen with
        // empty space below.
        m_scrollContent->setAnchoredPosition({0, travel * (0.5f - 0.5f * std::cos(m_time * 0.5f))});
    }
}

void EngineDemo::registerScene() {
    // A second call returns here, so callers such as firstSceneName may ask for the demo without
    // checking first.
    if (SceneLoader::exists(kSceneName)) return;
    SceneLoader::registerScene(kSceneName, [](Scene& scene) {
        buildWorld(scene);
        buildCanvas(scene);
    });
}
