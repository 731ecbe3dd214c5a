#pragma once
// What the autoplay bot sees in one frame, and nothing more than a player
// would: the windows on the canvas front to back, the controls that take a
// press (where they are, whether they are interactable and not covered),
// their texts and icons, and every visible text by its path. It is taken
// from the canvas itself, never from the game's managers or databases.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace autoplay {

struct Control {
    std::string path;  // "RootCanvas/UIPlayWindow/Display/Bottom/GoButton"
    std::string name;  // the last part of the path
    std::string window;  // the window it sits in ("" outside any)
    engine::Vector2 center;  // screen pixels, origin bottom-left
    engine::Vector2 size;
    bool interactable = false;  // its button (and the canvas groups above) take input
    bool onTop = false;  // a press at its centre reaches it (and the centre is on the screen)
    bool visible = false;  // drawn with some alpha
    std::vector<std::string> texts;  // texts shown on it, top to bottom
    std::vector<std::string> icons;  // sprite names of its images
};

struct Window {
    std::string name;  // "UISuccessWindow"
    std::string path;
    int controlsOnTop = 0;  // how many of its controls a press reaches
    long depth = 0;  // drawn in front of whatever has a smaller one
};

// A tutorial step's highlight ring, as drawn.
struct Ring {
    engine::Vector2 center;  // screen pixels, origin bottom-left
    long depth = 0;  // as a window's
};

struct Label {
    std::string path;
    std::string text;
};

class View {
public:
    // Looks at the canvases as they stand (after the last frame).
    static View capture();

    const std::vector<Control>& controls() const { return m_controls; }
    // Front-most first.
    const std::vector<Window>& windows() const { return m_windows; }
    const std::vector<Label>& labels() const { return m_labels; }
    const std::vector<Ring>& rings() const { return m_rings; }

    // The front-most window a press can reach something in; "" when none.
    const Window* topWindow() const;
    std::string topWindowName() const;
    bool isOpen(const std::string& windowName) const;

    // The first control whose name is `name`, or whose path ends with
    // "/name" when `name` holds a '/'; optionally only inside one window.
    const Control* find(const std::string& name, const std::string& window = "") const;
    // Found, visible, interactable and on top: a tap on it will land.
    const Control* tappable(const std::string& name, const std::string& window = "") const;
    // The first control of a window that can be tapped and whose name holds
    // one of the words (case-insensitive), in the words' order.
    const Control* tappableMatching(const std::string& window, const std::vector<std::string>& words) const;
    // All of them, in that order (a control matching two words comes once, at the first).
    std::vector<const Control*> tappablesMatching(const std::string& window, const std::vector<std::string>& words) const;

    // The text of the visible label whose path ends with the suffix; "" when none.
    std::string label(const std::string& pathSuffix) const;
    // The texts of the visible labels below the entity at the path suffix.
    std::vector<std::string> labelsUnder(const std::string& pathSuffix) const;
    // The label read as a whole number (digits, separators and a trailing
    // K/M ignored apart); -1 when absent or not a number.
    long long number(const std::string& pathSuffix) const;
    // The control a tutorial's ring is drawn around: tappable, under the
    // ring's centre and in no window drawn over the ring; null when none.
    const Control* ringed() const;
    // Whether a visible entity lies at the path suffix (a gauge, a readout).
    bool shows(const std::string& pathSuffix) const;
    // The fill of the visible image at the path suffix; -1 when not shown.
    float fill(const std::string& pathSuffix) const;

    // What a person would describe: the windows and the tappable controls.
    std::string describe() const;
    // A short signature of the screen (windows and tappable controls) that
    // changes whenever what can be done changes.
    std::string signature() const;

private:
    std::vector<Control> m_controls;
    std::vector<Window> m_windows;
    std::vector<Label> m_labels;
    std::vector<Ring> m_rings;
    struct Shown {
        std::string path;
        float fill;
    };
    std::vector<Shown> m_shown;
};

// Parses "1,234", "12.5K", "3 M", "x7" as numbers the way a player reads
// them; -1 when there is no digit.
long long readNumber(const std::string& text);

}  // namespace autoplay
