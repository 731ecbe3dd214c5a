// The resource bar of the building windows: gold, wood and egg counters that
// roll, the shop button and the back button; and the grade row.
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/ItemTextCounterListener.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/UIWidgets.h"
#include "game/ui/base/templates/WindowFrame.h"

using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

namespace {
// A pill with an item icon and its rolling count.
engine::Entity* counter(Node bar, const char* name, float x, const char* icon, int itemId) {
    // The pill is 320 wide and x is its left edge, since anchor and pivot both lie on the left.
    Node pill = bar.child(name).rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {320, 88});
    wf::image(pill, Style::kButtonSprite, Style::kSeaDeep, true);
    wf::image(pill.child("Icon").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {80, 80}), icon, Style::kWhite)
        ->setRaycastTarget(false);
    // Centred 40 right of the pill's middle and 112 narrower, the count spans 96 to 304: clear of
    // the icon, which ends at 88, and 16 short of the right edge.
    Node count = pill.child("Count").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-112, 0});
    // The zero stands until the listener added below writes a count for its item.
    wf::text(count, Style::kBodySize, Style::kWhite, TextAnchor::MiddleRight, "0");
    count.add<ItemTextCounterListener>()->m_itemId = itemId;
    return pill.entity();
}
}  // namespace

WM_TEMPLATE("UI/Widget/UITopWidget", [](engine::TemplateBuilder& b) {
    Node root = b.root("UITopWidget").rect({0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-64, 104});
    auto* top = root.add<UITopWidget>();
    // The counters step by 344, a pill of 320 and a gap of 24. The first starts at 136, which is
    // 32 after the back button's right edge.
    top->m_objGold = counter(root, "Gold", 136, "icon_item_gold", 1);
    top->m_objMaterial = counter(root, "Material", 480, "icon_item_wood", 1001);
    top->m_objIngredient = counter(root, "Ingredient", 824, "icon_item_egg", 2001);
    Node back = root.child("BackButton").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {104, 88});
    // String id 0 takes the plain label branch of the button helper, so no string table text is
    // attached; the picture is a separate child. The Ref keeps a late click from calling a widget
    // that is gone.
    wf::button(back, Style::kNeutral, 0)->onClick([t = engine::Ref<UITopWidget>(top)] {
        if (t) t->onBack();
    });
    wf::image(back.child("Icon").rect({0.5f, 0.5f}, {56, 56}), "ui_icon_back", Style::kWhite)->setRaycastTarget(false);
    Node shop = root.child("ShopButton").rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {104, 88});
    wf::button(shop, Style::kAction, 0)->onClick([t = engine::Ref<UITopWidget>(top)] {
        if (t) t->onOpenShop();
    });
    wf::image(shop.child("Icon").rect({0.5f, 0.5f}, {56, 56}), "ui_icon_shop", Style::kWhite)->setRaycastTarget(false);
});

WM_TEMPLATE("UI/Widget/UIGrade", [](engine::TemplateBuilder& b) {
    Node root = b.root("UIGrade").rect({0.5f, 0.5f}, {240, 56});
    auto* grade = root.add<UIGrade>();
    // Five stars of 48 fill the root's width of 240 exactly. They are stored from left to right,
    // so an index in m_icons is also the star's position.
    for (int i = 0; i < 5; ++i)
        grade->m_icons.emplace_back(wf::image(
            root.child("Star" + std::to_string(i)).rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {48.f * i, 0}, {48, 48}),
            "icon_star", Style::kWhite));
});
