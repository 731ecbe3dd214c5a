/*
 * Shows a cell for each timed buff with an icon, a countdown and a description that opens on a
 * tap. The list copies category and id from the buff database into its cells, and each cell then
 * looks up its own timer in the scheduler on every update and removes itself when that is over.
 * The end of the file builds the list's node in a parent bar and registers the template its cells
 * are made from.
 */
#include "game/ui/island/UITimeBuffLayoutGroup.h"

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/keys/eBuffValueType.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/BuffTypeTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/helper/TimeHelper.h"
#include "game/ui/base/templates/WindowFrame.h"
#include "game/ui/island/IslandUI.h"

using engine::Node;
using engine::ui::TextAnchor;

// Fills the list only if it has neither data nor cells, so a list that was initialized or given a
// buff before its start isn't cleared and rebuilt.
void UITimeBuffLayoutGroup::start() {
    if (getDataEnumerator().empty() && itemCount() == 0)
        initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
}

void UITimeBuffLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    // Makes a repeated initialize() replace the cells instead of adding a second set.
    removeAll();
    if (auto* buffs = IslandUI::db<UserBuffDB>(eDB::Buff)) {
        for (const auto& buff : buffs->timeBuffs()) {
            auto data = std::make_shared<UITimeBuffLayoutGroupItemCreateData>();
            data->category = buff.category;
            data->idByCategory = buff.idByCategory;
            addData(data);
        }
    }
    reload();
}

// Appends one buff behind the existing ones without reading the database again. The data is copied
// into a shared object, so the caller's may be a temporary.
void UITimeBuffLayoutGroup::addTimeBuff(const UITimeBuffLayoutGroupItemCreateData& data) {
    addData(std::make_shared<UITimeBuffLayoutGroupItemCreateData>(data));
    reload();
}

void UITimeBuffLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textTime), "m_textTime is null");
    TLib::Console::assertion(static_cast<bool>(m_infoPanel), "m_infoPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_textInfo), "m_textInfo is null");
}

void UITimeBuffLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    // Data of another type leaves the fields alone; in a new cell the id is then 0, which both
    // refresh() and update() skip.
    if (auto data = std::dynamic_pointer_cast<UITimeBuffLayoutGroupItemCreateData>(createData)) {
        m_category = data->category;
        m_idByCategory = data->idByCategory;
    }
    // The description starts closed, before the first tap toggles it.
    if (m_infoPanel) m_infoPanel->entity()->setActive(false);
    refresh();
}

// Draws what stays fixed during the buff's life; the countdown belongs to update(). Only food
// buffs with an id above 0 are drawn, and the icon is set even if no buff row is found.
void UITimeBuffLayoutGroupItem::refresh() {
    if (m_idByCategory <= 0 || m_category != eBuffCategory::Food) return;
    IslandUI::setSprite(m_imgIcon.get(), ItemTableHelper::getIconName(m_idByCategory));
    const BuffTypeRow* row = UserBuffDB::findBuffRow(m_category, m_idByCategory);
    if (!row) return;
    // Seconds go into the text as stored, while percentages are stored as fractions: 0.25 is shown
    // as 25. Other value types leave the text unchanged.
    if (row->buffValueType == eBuffValueType::Sec)
        IslandUI::setText(m_textInfo.get(), StringHelper::get(row->descId, row->buffValue));
    else if (row->buffValueType == eBuffValueType::Percent)
        IslandUI::setText(m_textInfo.get(), StringHelper::get(row->descId, row->buffValue * 100.f));
}

void UITimeBuffLayoutGroupItem::onClick() {
    if (m_infoPanel) m_infoPanel->entity()->setActive(!m_infoPanel->entity()->activeSelf());
}

void UITimeBuffLayoutGroupItem::update() {
    if (m_idByCategory <= 0 || m_category != eBuffCategory::Food) return;
    // Without a scheduler nothing is known about the timer, so the cell stays instead of being
    // taken for expired.
    if (!GameSchedulerManager::isInstantiated()) return;
    ScheduleWork* work = GameSchedulerManager::instance()->GetScheduleWork(UserBuffDB::getSchedulerType(m_category),
                                                                          m_idByCategory);
    // A missing timer counts as expired, just like an ended one. The method returns straight after
    // the removal, so the cell isn't used once the list has let go of it.
    if (!work || work->IsEnd()) {
        if (auto* list = parentList()) list->removeItem(this);
        return;
    }
    IslandUI::setText(m_textTime.get(), TimeHelper::remainShortText(work->RemainingTime()));
}

// Creates the list at the left edge of the parent, centred vertically and x units in. The layout
// and the item path are only assigned here; the cells follow from start() or a direct
// initialize().
UITimeBuffLayoutGroup* UITimeBuffLayoutGroup::build(Node parent, float x) {
    Node node = parent.child("TimeBuffList").rect({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {560, 136});
    auto* layout = node.add<engine::ui::HorizontalLayoutGroup>();
    layout->setSpacing(Style::kGrid);
    layout->setChildAlignment(TextAnchor::MiddleLeft);
    layout->setChildForceExpand(false);
    auto* group = node.add<UITimeBuffLayoutGroup>();
    group->m_layoutGroup = layout;
    group->m_itemPrefabs = {kItemPath};
    return group;
}

// Template of one cell, 104 by 136 units: a 96-unit background and the icon at the top, the time
// along the bottom, and the description below.
WM_TEMPLATE(UITimeBuffLayoutGroup::kItemPath, [](engine::TemplateBuilder& b) {
    namespace wf = WindowFrame;
    Node root = b.root("UITimeBuffLayoutGroupItem").rect({0.5f, 0.5f}, {104, 136});
    auto* item = root.add<UITimeBuffLayoutGroupItem>();
    wf::image(root.child("Bg").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {96, 96}), Style::kCellSprite,
              Style::kPanel, true);
    item->m_imgIcon =
        wf::image(root.child("Icon").rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {80, 80}), "", Style::kWhite);
    // The icon doesn't catch taps; the clear image on the root covers the whole cell and serves
    // the button.
    item->m_imgIcon->setRaycastTarget(false);
    root.add<engine::ui::Image>()->setColor(Style::kClear);
    root.add<engine::ui::Button>()->onClick([r = engine::Ref<UITimeBuffLayoutGroupItem>(item)] {
        if (r) r->onClick();
    });
    // Stretches across the cell and 24 units beyond it, so the time gets 104 + 24 = 128 units of
    // width.
    item->m_textTime = wf::text(root.child("Time").rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {24, 40}),
                                Style::kSmallSize - 4, Style::kWhite, TextAnchor::MiddleCenter);
    // Anchored to the cell's bottom edge by its own top, so the bubble hangs 8 units below the
    // cell. At 440 units it is far wider than the cell, and it takes no taps from what it covers.
    Node info = root.child("Info").rect({0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -8}, {440, 120});
    wf::image(info, Style::kToastSprite, Style::kToast, true)->setRaycastTarget(false);
    item->m_infoPanel = info->transform();
    item->m_textInfo = wf::text(info.child("Text").rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -16}),
                                Style::kSmallSize - 4, Style::kWhite, TextAnchor::MiddleCenter);
    // Long descriptions wrap inside the margins, which leave 440 - 24 = 416 units of width.
    item->m_textInfo->setWrap(true);
});
