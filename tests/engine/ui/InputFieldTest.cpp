// The text field through the input queue: a click takes the keyboard with
// the text selected, typed text and the erase key edit it, and the edit ends once (with its text) on
// the submit key, on a press elsewhere, on another field's click or when the
// field goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"

using namespace engine;
using engine::ui::InputField;

namespace {

struct Fields {
    // Before the harness: a focused field's edit ends as the world goes down.
    std::vector<std::string> ended;  // "A:text"
    engine::testing::Harness h;
    InputField* a = nullptr;
    InputField* b = nullptr;
    Fields() {
        Entity* canvas = Entity::create("Canvas");
        Node(canvas).fullScreen();
        canvas->addComponent<ui::Canvas>();
        a = field(Node(canvas), "A", {0.25f, 0.5f});
        b = field(Node(canvas), "B", {0.75f, 0.5f});
        Node(canvas).child("Elsewhere").rect({0.5f, 0.1f}, {200, 100}).add<ui::Image>();
        h.runFrame();
    }
    InputField* field(Node parent, const std::string& name, Vector2 anchor) {
        Node n = parent.child(name).rect(anchor, {300, 80});
        n.add<ui::Image>();
        auto* f = n.add<InputField>();
        f->m_textComponent = n.child("Text").fullScreen().add<ui::Text>();
        f->onEndEdit.subscribe([this, name](const std::string& text) { ended.push_back(name + ":" + text); });
        return f;
    }
};

}  // namespace

TEST(InputField, AClickTakesTheKeyboardAndTheSubmitKeyEndsTheEditOnce) {
    Fields f;
    f.h.typeText("lost");  // nobody has the keyboard yet
    EXPECT_EQ(f.a->text(), "");
    ASSERT_TRUE(f.h.tap("Canvas/A"));
    EXPECT_TRUE(f.a->isFocused());
    f.h.typeText("12");
    f.h.typeText("3é");
    ui::Input::eraseText();  // the last character, whole
    f.h.runFrame();
    EXPECT_EQ(f.a->text(), "123");
    EXPECT_EQ(f.a->m_textComponent->text(), "123|") << "the caret while editing";
    EXPECT_TRUE(f.ended.empty());
    f.h.submitText();
    EXPECT_EQ(f.ended, std::vector<std::string>{"A:123"});
    EXPECT_FALSE(f.a->isFocused());
    EXPECT_EQ(f.a->m_textComponent->text(), "123");
    f.h.submitText();
    f.h.typeText("4");
    EXPECT_EQ(f.ended.size(), 1u) << "a submit without a focused field ends nothing";
    EXPECT_EQ(f.a->text(), "123");

    // Focused again, the whole text is selected: the first key replaces it, or the erase key clears it.
    ASSERT_TRUE(f.h.tap("Canvas/A"));
    f.h.typeText("8");
    f.h.typeText("9");
    EXPECT_EQ(f.a->text(), "89");
    f.h.submitText();
    ASSERT_TRUE(f.h.tap("Canvas/A"));
    ui::Input::eraseText();
    f.h.runFrame();
    EXPECT_EQ(f.a->text(), "");
    f.h.submitText();
    EXPECT_EQ(f.ended, (std::vector<std::string>{"A:123", "A:89", "A:"}));
}

TEST(InputField, APressElsewhereAnotherFieldOrTheFieldGoingEndsTheEdit) {
    struct Case {
        const char* what;
        void (*end)(Fields&);
        std::vector<std::string> ended;
    };
    const std::vector<Case> cases = {
        {"a press on something else", [](Fields& f) { f.h.tap("Canvas/Elsewhere"); }, {"A:7"}},
        {"a press on nothing", [](Fields& f) { f.h.tap("Canvas"); }, {"A:7"}},
        {"another field's click", [](Fields& f) { f.h.tap("Canvas/B"); }, {"A:7"}},
        {"the field hidden", [](Fields& f) { f.a->entity()->setActive(false); }, {"A:7"}},
        {"a press on the field itself", [](Fields& f) { f.h.tap("Canvas/A"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fields f;
        ASSERT_TRUE(f.h.tap("Canvas/A"));
        f.h.typeText("7");
        c.end(f);
        f.h.runFrame();
        EXPECT_EQ(f.ended, c.ended);
    }
    Fields f;
    ASSERT_TRUE(f.h.tap("Canvas/A"));
    ASSERT_TRUE(f.h.tap("Canvas/B"));
    f.h.typeText("9");
    EXPECT_EQ(f.b->text(), "9") << "the keyboard moved with the click";
    EXPECT_EQ(f.a->text(), "");
}
