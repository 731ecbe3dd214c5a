// The cheat panel of debug builds: the drop-up button at the left edge and,
// above it, a field each for gold, rod power, line length and bait grade.
#include <string>

#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/flow/debug/UICheat.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {
// Sizes of a row and its two parts. The panel's width and height below are computed from them, so
// changing one resizes the panel as well.
constexpr float kRowHeight = 88;
constexpr float kLabelWidth = 232;
constexpr float kFieldWidth = 264;

// Builds one labelled field and returns its input for the caller to store in UICheat. The index
// counts from the top: row 0 starts half a padding below the panel's edge, and each further row
// lies one row height plus one grid step lower.
engine::ui::InputField* row(Node panel, const char* name, int labelId, int index) {
    const float y = -Style::kPadding / 2 - index * (kRowHeight + Style::kGrid);
    // Stretched across the panel and one padding narrower, so half a padding stays free on each
    // side.
    Node r = panel.child(name).rect({0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-Style::kPadding, kRowHeight});
    wf::stringText(r.child("Label").rect({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kLabelWidth, 0}), labelId,
                   Style::kSmallSize, Style::kInk, TextAnchor::MiddleLeft);
    Node field = r.child("InputField").rect({1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {kFieldWidth, 0});
    wf::image(field, Style::kCellSprite, Style::kPanelInset, true);
    auto* input = field.add<engine::ui::InputField>();
    // The text is 32 narrower than the field, 16 at each end, which keeps typed digits off the
    // border.
    input->m_textComponent = wf::text(field.child("Text").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, 0}),
                                      Style::kBodySize, Style::kInk, TextAnchor::MiddleLeft);
    return input;
}
}  // namespace

WM_TEMPLATE(UICheat::kPath, [](engine::TemplateBuilder& b) {
    Node root = b.root("UICheat").fullScreen();
    root.add<engine::ui::Canvas>()->setSortingOrder(90);
    root.add<engine::ui::CanvasScaler>()->setReferenceResolution(engine::ui::CanvasScaler::kDesignResolution);
    auto* cheat = root.add<UICheat>();

    Node drop = root.child("DropUpButton").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {Style::kGrid * 2, 0}, {288, 80});
    wf::button(drop, Style::kNeutral, 42929)->onClick([c = engine::Ref<UICheat>(cheat)] {
        if (c) c->onClickDropUpButton();
    });

    // Four rows, the three gaps between them, and half a padding above and below, matching the
    // offsets in row(). A fifth row has to raise both the 4 and the 3.
    const float height = 4 * kRowHeight + 3 * Style::kGrid + Style::kPadding;
    // The pivot is the lower-left corner. The button is 80 high and centred on the same anchor, so
    // 40 reaches its top edge and the grid step is the gap above it. The width comes to 232 + 264
    // + 64 = 560.
    Node panel = root.child("CheatPanel")
                     .rect({0, 0.5f}, {0, 0.5f}, {0, 0}, {Style::kGrid * 2, 40 + Style::kGrid}, {kLabelWidth + kFieldWidth + 64, height});
    wf::image(panel, Style::kPanelSprite, Style::kPanel, true);
    cheat->m_goldInputField = row(panel, "Gold", 510001, 0);
    cheat->m_powerInputField = row(panel, "Power", 2007, 1);
    cheat->m_lengthInputField = row(panel, "Length", 2008, 2);
    cheat->m_gradeInputField = row(panel, "BaitGrade", 42902, 3);
    // With the four fields above, this fills the five references that UICheat::awake checks.
    cheat->m_objCheatPanel = panel.entity();
    // The panel starts hidden, so the first press of the button, which flips the active flag,
    // shows it.
    panel.active(false);
});
