#pragma once
// A one-line text field. A click on it takes the keyboard's focus with the
// whole text selected, so what is typed first replaces it (and the erase key
// clears it); after that typed text is appended and the erase key takes the
// last character off. The
// edit ends (onEndEdit with the text) on the submit key, on a press
// anywhere else, or when the field is disabled or goes. The front ends feed
// the keys through Input::typeText, eraseText and submitText.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class Text;

class InputField : public Component, public IPointerClickHandler {
public:
    const std::string& text() const { return m_text; }
    // Shows the text without an edit (no end-of-edit event).
    void setText(std::string text);
    bool isFocused() const;
    void activate();
    void deactivate();

    void onPointerClick(PointerEventData& e) override;
    void onDisable() override;
    void onDestroy() override;

    // The field that has the keyboard, or null.
    static InputField* focused();
    // From the input queue (the canvas input phase).
    static void typeIntoFocused(const std::string& utf8);
    static void eraseInFocused();
    static void submitFocused();
    // A press somewhere: a focused field other than the one pressed ends its edit.
    static void pointerPressed(Entity* hit);
    // Nobody has the keyboard any more; no edit ends (a fresh run).
    static void clearFocus();

    Event<std::string> onEndEdit;
    Ref<Text> m_textComponent;  // what shows the text (set in the template)
    Ref<Text> m_placeholder;  // shown while the text is empty; may be absent

private:
    void refresh();
    std::string m_text;
    bool m_selected = false;  // the whole text, since the click that focused
};

}  // namespace engine::ui
