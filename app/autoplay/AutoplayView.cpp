/*
 * Takes a snapshot of the UI as plain strings and numbers, then answers questions about it.
 * capture() points a Walker at the lists of a new View; the Walker goes down the entity trees and
 * fills them with windows, controls, labels, images and rings, and capture() then puts the windows
 * front first and counts the controls a press reaches in each. The query methods read only these
 * lists, so their answers stay those of the captured moment however the scene changes later.
 * Controls and windows are handed out as pointers into the View, which must outlive them.
 */
#include "app/autoplay/AutoplayView.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <tuple>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace autoplay {
namespace {

using engine::Entity;

bool usable(const engine::Component* c) { return c && !c->isDestroyed() && c->isActiveAndEnabled(); }

// Takes a press the way the canvas input does: a down or click handler.
bool takesPress(const Entity& e) {
    for (auto& c : e.components())
        if (usable(c.get()) && (dynamic_cast<engine::ui::IPointerDownHandler*>(c.get()) ||
                                dynamic_cast<engine::ui::IPointerClickHandler*>(c.get())))
            return true;
    return false;
}

// The entity a press at the hit goes to, as the canvas input finds it.
const Entity* pressTarget(const Entity* hit) {
    // Climbs from the hit towards the root, so a press on a button's caption resolves to the
    // button. A null hit gives null.
    for (const Entity* e = hit; e; e = e->parent())
        if (!e->isDestroyed() && takesPress(*e)) return e;
    return nullptr;
}

bool isWindowName(const std::string& n) {
    // "UI" and "Window" take 8 characters together, so the size test asks for at least one between
    // them: "UIPlayWindow" passes, "UIWindow" does not.
    return n.size() > 8 && n.compare(0, 2, "UI") == 0 && n.compare(n.size() - 6, 6, "Window") == 0;
}

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Matches whole path parts: "Bottom/GoButton" fits "Display/Bottom/GoButton" but not
// "Display/TheBottom/GoButton". The length test must come first, or the unsigned subtractions
// below would wrap; equal lengths are accepted before the character ahead of the suffix is looked
// at.
bool endsWithPath(const std::string& path, const std::string& suffix) {
    if (suffix.size() > path.size()) return false;
    if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

// An entity's rect on the screen: its centre and size in pixels.
std::pair<engine::Vector2, engine::Vector2> screenRect(const Entity& e) {
    engine::Vector3 corners[4];
    // The transform is used unchecked, so the entity must have a RectTransform; walk() calls this
    // only after testing for one.
    e.transformAs<engine::ui::RectTransform>()->getWorldCorners(corners);
    Entity* self = const_cast<Entity*>(&e);
    engine::Vector2 lo = engine::ui::Input::worldToScreen(self, corners[0]);
    engine::Vector2 hi = engine::ui::Input::worldToScreen(self, corners[2]);
    return {{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, {std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)}};
}

// Collects one capture. windowOrder gets an entry together with each entry of windows, and
// capture() relies on the same index meaning the same window in both.
struct Walker {
    View* view;
    std::vector<Control>* controls;
    std::vector<Window>* windows;
    std::vector<Label>* labels;
    std::vector<std::pair<std::string, float>>* shown;
    std::vector<Ring>* rings;
    std::vector<std::pair<long, const Entity*>> windowOrder;
    std::vector<const Entity*> controlEntities;
    long order = 0;

    // Visits a parent before its children and siblings in their stored order, so the lists end up
    // in that order and "first match" in the queries means first in this walk. A destroyed or
    // inactive entity drops its whole subtree. An entity outside a canvas records nothing itself
    // but still passes its path and window on to its children.
    void walk(const Entity& e, const std::string& parentPath, const std::string& window) {
        if (e.isDestroyed() || !e.activeInHierarchy()) return;
        const std::string path = parentPath.empty() ? e.name() : parentPath + "/" + e.name();
        auto* rt = e.transformAs<engine::ui::RectTransform>();
        std::string win = window;
        if (rt && engine::ui::Canvas::canvasOf(&e)) {
            ++order;
            // Sorting order outweighs position in the walk as long as fewer than a million
            // entities are counted: the 15th entity on a canvas of order 2 gets 2000015, ahead of
            // the 900th on order 1 with 1000900.
            const long depth = static_cast<long>(engine::ui::Canvas::canvasOf(&e)->sortingOrder()) * 1000000 + order;
            // Only the outermost window counts. One nested inside another is not listed, and its
            // controls belong to the outer window.
            if (isWindowName(e.name()) && window.empty()) {
                win = e.name();
                windows->push_back({e.name(), path, 0, depth});
                windowOrder.push_back({depth, &e});
            }
            const float alpha = engine::ui::CanvasGroup::effectiveAlpha(&e);
            if (auto* text = e.getComponent<engine::ui::Text>(); usable(text) && alpha > 0.05f && !text->text().empty())
                labels->push_back({path, text->text()});
            if (auto* image = e.getComponent<engine::ui::Image>(); usable(image) && alpha > 0.05f) {
                shown->push_back({path, image->fillAmount()});
                if (e.name() == "BlockCircle") rings->push_back({screenRect(e).first, depth});
            }
            // Controls are recorded even when faded out or covered; the flags set in addControl()
            // tell them apart.
            if (takesPress(e)) addControl(e, path, win, alpha);
        }
        for (auto& child : e.children()) walk(*child, path, win);
    }

    void addControl(const Entity& e, const std::string& path, const std::string& window, float alpha) {
        Entity* self = const_cast<Entity*>(&e);
        Control c;
        c.path = path;
        c.name = e.name();
        c.window = window;
        std::tie(c.center, c.size) = screenRect(e);
        c.visible = alpha > 0.05f;
        // A Button answers for itself; any other press handler has just the canvas groups to ask.
        if (auto* button = e.getComponent<engine::ui::Button>())
            c.interactable = button->isInteractable();
        else c.interactable = engine::ui::CanvasGroup::allowsInteraction(&e);
        // A press lands only on the screen: a control whose centre lies off it cannot be tapped there.
        const bool onScreen = c.center.x >= 0 && c.center.y >= 0 && c.center.x < static_cast<float>(engine::Screen::width()) &&
                              c.center.y < static_cast<float>(engine::Screen::height());
        // The press must resolve to this very entity. A list item whose centre is covered by its
        // own child button is therefore not on top, since the button takes that press. The screen
        // and size tests come first, so no raycast is made for a centre off the screen or an empty
        // rect.
        c.onTop = onScreen && c.size.x > 0 && c.size.y > 0 && pressTarget(engine::ui::Input::raycast(c.center)) == &e;
        // Texts and icons are gathered from the descendants too, so a list item also carries the
        // caption of a button inside it.
        for (auto* t : self->getComponentsInChildren<engine::ui::Text>())
            if (usable(t) && !t->text().empty()) c.texts.push_back(t->text());
        for (auto* img : self->getComponentsInChildren<engine::ui::Image>())
            if (usable(img)) {
                std::string s = img->spriteName();
                if (!s.empty()) c.icons.push_back(s);
            }
        controls->push_back(std::move(c));
    }
};

}  // namespace

// Builds the whole part, the fraction and the multiplier separately in integers. "12.5K" gives 12,
// 5 over 10 and 1000, hence 12000 + 5 * 1000 / 10 = 12500. Characters ahead of the first digit are
// passed over.
long long readNumber(const std::string& text) {
    long long value = 0;
    bool digits = false, fraction = false;
    long long fracDigits = 0, fracScale = 1;
    long long multiplier = 1;
    for (char ch : text) {
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            digits = true;
            if (fraction) {
                fracDigits = fracDigits * 10 + (ch - '0');
                fracScale *= 10;
            } else {
                value = value * 10 + (ch - '0');
            }
        } else if (ch == '.' && digits) {
            fraction = true;
        } else if ((ch == 'K' || ch == 'k') && digits) {
            multiplier = 1000;
        } else if ((ch == 'M' || ch == 'm') && digits) {
            multiplier = 1000000;
        } else if (ch == ',' || ch == ' ' || ch == 'x') {
            continue;
        } else if (digits) {
            break;  // "12/30": the first number
        }
    }
    if (!digits) return -1;
    // Multiplying before dividing keeps the fraction: 5 / 10 first would be 0. Without a
    // multiplier the fraction is cut off, so "1.5" reads as 1.
    return value * multiplier + fracDigits * multiplier / fracScale;
}

View View::capture() {
    View v;
    std::vector<std::pair<std::string, float>> shown;
    // One Walker serves both scenes, so its counter runs on from the first to the second: at equal
    // sorting order, persistent windows rank in front of those of the active scene.
    Walker w{&v, &v.m_controls, &v.m_windows, &v.m_labels, &shown, &v.m_rings, {}, {}, 0};
    auto& world = engine::World::instance();
    if (engine::Scene* active = world.activeScene())
        for (auto& root : active->roots()) w.walk(*root, "", "");
    for (auto& root : world.persistentScene().roots()) w.walk(*root, "", "");
    // Front-most first: canvases by sorting order, then drawing order.
    std::vector<size_t> idx(v.m_windows.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Indices are sorted instead of the windows, because the depths sit in windowOrder and are
    // found by the original index.
    std::stable_sort(idx.begin(), idx.end(),
                     [&](size_t a, size_t b) { return w.windowOrder[a].first > w.windowOrder[b].first; });
    std::vector<Window> sorted;
    for (size_t i : idx) sorted.push_back(v.m_windows[i]);
    for (auto& win : sorted)
        for (auto& c : v.m_controls)
            if (c.window == win.name && c.onTop && c.visible && c.interactable) ++win.controlsOnTop;
    v.m_windows = std::move(sorted);
    // Shown is private to View, so the Walker collects plain pairs that are turned into Shown
    // here.
    for (auto& [p, f] : shown) v.m_shown.push_back({p, f});
    return v;
}

// Passes over windows in which no control can be tapped. With a display-only window in front and
// one with three reachable buttons behind it, the second is returned.
const Window* View::topWindow() const {
    for (auto& w : m_windows)
        if (w.controlsOnTop > 0) return &w;
    return nullptr;
}

std::string View::topWindowName() const {
    const Window* w = topWindow();
    return w ? w->name : std::string();
}

// Being covered or faded does not matter here: a window counts as open while its entity is active
// on a canvas.
bool View::isOpen(const std::string& windowName) const {
    for (auto& w : m_windows)
        if (w.name == windowName) return true;
    return false;
}

// The result may be covered, invisible or disabled; use tappable() before pressing it.
const Control* View::find(const std::string& name, const std::string& window) const {
    const bool byPath = name.find('/') != std::string::npos;
    for (auto& c : m_controls) {
        if (!window.empty() && c.window != window) continue;
        if (byPath ? endsWithPath(c.path, name) : c.name == name) return &c;
    }
    return nullptr;
}

namespace {
// A button is also known by what it says ("Keep" on a button named for the
// hold): whole words only, so "no" does not match "Not on sale".
bool saysWord(const Control& c, const std::string& word) {
    // The word must already be in lower case, as only the text is lowered here. The search goes on
    // after a partial hit: in "Not now, no" the word "no" fails at "not" and "now" and matches at
    // the end.
    for (const std::string& t : c.texts) {
        const std::string text = lower(t);
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            const size_t end = at + word.size();
            const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
            const bool endsWord = end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
            if (startsWord && endsWord) return true;
        }
    }
    return false;
}
}  // namespace

// Goes on past matches that cannot be tapped, so a covered control does not hide a usable one of
// the same name further on.
const Control* View::tappable(const std::string& name, const std::string& window) const {
    const bool byPath = name.find('/') != std::string::npos;
    for (auto& c : m_controls) {
        if (!window.empty() && c.window != window) continue;
        if (!(byPath ? endsWithPath(c.path, name) : c.name == name)) continue;
        if (c.visible && c.interactable && c.onTop) return &c;
    }
    return nullptr;
}

const Control* View::tappableMatching(const std::string& window, const std::vector<std::string>& words) const {
    const std::vector<const Control*> all = tappablesMatching(window, words);
    return all.empty() ? nullptr : all.front();
}

// The words are the outer loop, so their order is the order of preference: for "keep", "close" a
// Keep button comes first even if Close stands earlier in the tree. Names match on any part, shown
// texts on whole words only. An empty window here means controls outside any window, whereas in
// find() and tappable() it means no restriction.
std::vector<const Control*> View::tappablesMatching(const std::string& window,
                                                    const std::vector<std::string>& words) const {
    std::vector<const Control*> out;
    for (auto& word : words) {
        const std::string w = lower(word);
        for (auto& c : m_controls) {
            if (c.window != window || !c.visible || !c.interactable || !c.onTop) continue;
            if (std::find(out.begin(), out.end(), &c) != out.end()) continue;
            if (lower(c.name).find(w) != std::string::npos || saysWord(c, w)) out.push_back(&c);
        }
    }
    return out;
}

std::string View::label(const std::string& pathSuffix) const {
    for (auto& l : m_labels)
        if (endsWithPath(l.path, pathSuffix)) return l.text;
    return {};
}

std::vector<std::string> View::labelsUnder(const std::string& pathSuffix) const {
    std::vector<std::string> out;
    // The closing slash leaves out a label on the entity itself; only those below it are returned.
    const std::string inner = "/" + pathSuffix + "/";
    for (auto& l : m_labels)
        if (l.path.find(inner) != std::string::npos) out.push_back(l.text);
    return out;
}

long long View::number(const std::string& pathSuffix) const {
    // The first matching label decides: if its text holds no digit the answer is -1, and later
    // matches are not tried.
    for (auto& l : m_labels)
        if (endsWithPath(l.path, pathSuffix)) return readNumber(l.text);
    return -1;
}

// Tries each pair of ring and tappable control and keeps the one with the smallest dx + dy. For a
// ring at (100, 100), a 400 by 100 list item centred at (250, 120) contains it at distance 170,
// but a button centred at (105, 100) wins with 5. On a tie the earlier pair stays.
const Control* View::ringed() const {
    const Control* best = nullptr;
    float bestDistance = 0;
    for (const Ring& r : m_rings)
        for (const Control& c : m_controls) {
            if (!(c.visible && c.interactable && c.onTop)) continue;
            const float dx = std::abs(c.center.x - r.center.x), dy = std::abs(c.center.y - r.center.y);
            if (dx > c.size.x / 2 || dy > c.size.y / 2) continue;
            const auto w = std::find_if(m_windows.begin(), m_windows.end(),
                                        [&](const Window& win) { return win.name == c.window; });
            // A ring inside the control's own window passes on the same canvas, because the window
            // is visited first and so has the smaller depth. A control outside any window has no
            // depth to compare and is let through.
            if (w != m_windows.end() && w->depth > r.depth) continue;  // drawn over the ring
            // Of a button and the list item around it, the one centred in the ring.
            if (!best || dx + dy < bestDistance) {
                best = &c;
                bestDistance = dx + dy;
            }
        }
    return best;
}

bool View::shows(const std::string& pathSuffix) const {
    // The entity itself or anything drawn below it.
    const std::string inner = "/" + pathSuffix + "/";
    // The last test covers an entity at the root, whose path has no slash in front. For "Gauge",
    // both "Root/Gauge/Bar" and "Gauge/Bar" count, while "Root/GaugeBack" does not.
    auto under = [&](const std::string& path) {
        return endsWithPath(path, pathSuffix) || path.find(inner) != std::string::npos ||
               path.compare(0, pathSuffix.size() + 1, pathSuffix + "/") == 0;
    };
    for (auto& s : m_shown)
        if (under(s.path)) return true;
    for (auto& l : m_labels)
        if (under(l.path)) return true;
    return false;
}

// Looks at the entity's own image only, not at those below it as shows() does. An empty gauge that
// is drawn gives 0, which differs from the -1 for one not shown.
float View::fill(const std::string& pathSuffix) const {
    for (auto& s : m_shown)
        if (endsWithPath(s.path, pathSuffix)) return s.fill;
    return -1.f;
}

std::string View::describe() const {
    std::ostringstream out;
    out << "windows (front first):";
    if (m_windows.empty()) out << " none";
    for (auto& w : m_windows) out << " " << w.name << "[" << w.controlsOnTop << "]";
    out << "\n  tappable:";
    int n = 0;
    for (auto& c : m_controls) {
        if (!(c.visible && c.interactable && c.onTop)) continue;
        out << (n++ ? ", " : " ") << c.path;
        if (!c.texts.empty()) out << " \"" << c.texts.front() << "\"";
    }
    if (n == 0) out << " none";
    return out.str();
}

// Label texts, fills and positions are left out, so a running countdown alone does not change the
// result. Windows are added front first, so a change in their order does.
std::string View::signature() const {
    std::string s;
    for (auto& w : m_windows) s += w.name + ";";
    s += "|";
    for (auto& c : m_controls)
        if (c.visible && c.interactable && c.onTop) s += c.path + ";";
    return s;
}

}  // namespace autoplay
