/*
 * Runs an immediate-mode pass over one shared state. runPass reads the first touch, then calls
 * onGUI on the live behaviours in depth order; the label and button calls made there append to a
 * command list, which stays readable until the next pass clears it. A button has no object behind
 * it, only an id counted up in call order, so a press finds its release only if the same buttons
 * are asked for in the same order while it is held.
 */
#include "engine/ui/Gui.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/testing/ResetRegistry.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

struct GuiState {
    std::vector<Ref<GuiBehaviour>> behaviours;
    uint64_t nextOrder = 0;
    std::vector<GuiCommand> commands;
    // Buttons are told apart by their place in the pass.
    int nextControl = 0;
    int hotControl = -1;  // the button the pointer went down on
    bool began = false, ended = false;
    Vector2 pointer;  // top-left origin
};
GuiState& st() {
    static auto* s = new GuiState;
    return *s;
}

// Flips y to count from the top: on a screen 600 high, a touch at y 100 becomes 500.
Vector2 fromScreen(Vector2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

}  // namespace

Vector2 GuiRect::screenCenter() const {
    return {x + width * 0.5f, static_cast<float>(Screen::height()) - (y + height * 0.5f)};
}

GuiStyle GuiStyle::label() { return GuiStyle{}; }

GuiStyle GuiStyle::button() {
    GuiStyle s;
    s.alignment = TextAnchor::MiddleCenter;
    s.textColor = {0.09f, 0.16f, 0.24f, 1};
    s.background = "Engine/Button";
    return s;
}

void GuiBehaviour::awake() {
    Component::awake();
    GuiState& s = st();
    m_guiOrder = s.nextOrder++;
    s.behaviours.emplace_back(this);
}

void GuiBehaviour::onDestroy() {
    Component::onDestroy();
    auto& list = st().behaviours;
    // Also sweeps out references that have already gone empty.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<GuiBehaviour>& r) { return !r || r.get() == this; }),
               list.end());
}

void Gui::label(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    st().commands.push_back({GuiCommand::Kind::Label, rect, text, style, false});
}

bool Gui::button(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    GuiState& s = st();
    const int id = s.nextControl++;
    // Later buttons lie on top: the last one under a press takes it.
    if (s.began && rect.contains(s.pointer)) s.hotControl = id;
    // Press and release come in different passes: hotControl carries the id across them, while
    // ended holds for one pass only.
    const bool clicked = s.ended && s.hotControl == id && rect.contains(s.pointer);
    s.commands.push_back({GuiCommand::Kind::Button, rect, text, style, s.hotControl == id && !s.ended});
    return clicked;
}

void Gui::runPass() {
    GuiState& s = st();
    s.commands.clear();
    s.nextControl = 0;
    auto& list = s.behaviours;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<GuiBehaviour>& r) { return !r; }), list.end());
    if (list.empty()) {
        // With nobody left to draw, a held press is forgotten, so it cannot match a button of a
        // later pass.
        s.hotControl = -1;
        return;
    }
    s.began = s.ended = false;
    if (Input::touchCount() > 0) {
        const Touch t = Input::getTouch(0);
        s.pointer = fromScreen(t.position);
        s.began = t.phase == TouchPhase::Began;
        s.ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A new press starts without an owner, so one that lands on no button leaves none hot.
        if (s.began) s.hotControl = -1;
    } else {
        s.hotControl = -1;
    }
    std::vector<GuiBehaviour*> live;
    for (const auto& r : list)
        if (GuiBehaviour* b = r.get(); b && b->isActiveAndEnabled() && b->isAwake()) live.push_back(b);
    std::stable_sort(live.begin(), live.end(), [](const GuiBehaviour* a, const GuiBehaviour* b) {
        if (a->guiDepth() != b->guiDepth()) return a->guiDepth() > b->guiDepth();
        return a->m_guiOrder < b->m_guiOrder;
    });
    // An earlier onGUI may destroy a later behaviour, so each reference is tested again just
    // before its call. The separate list also keeps this loop valid when a behaviour that awakes
    // meanwhile grows s.behaviours.
    std::vector<Ref<GuiBehaviour>> refs(live.begin(), live.end());
    for (const auto& r : refs) {
        GuiBehaviour* b = r.get();
        if (!b) continue;
        try {
            b->onGUI();
        } catch (...) {
            Log::exception(std::current_exception());
        }
    }
    // Cleared only after the loop, because the buttons compare their id with it during the pass.
    if (s.ended) s.hotControl = -1;
}

const std::vector<GuiCommand>& Gui::commands() { return st().commands; }

std::vector<std::string> Gui::texts() {
    std::vector<std::string> out;
    for (const auto& c : st().commands) out.push_back(c.text);
    return out;
}

void Gui::reset() {
    GuiState& s = st();
    s.behaviours.clear();
    s.commands.clear();
    s.nextControl = 0;
    s.hotControl = -1;
    s.began = s.ended = false;
}

}  // namespace engine::ui

WM_HARNESS_RESET(Gui, [] { engine::ui::Gui::reset(); });
