/*
 * Shows the active decorations as a list of cells with an information panel for the selected one.
 * The window fills the list first and then selects the first cell; a tap goes from the cell back
 * to the window, which alone decides the selection, highlights one cell, fades the others and
 * hands the decoration id to the panel. Cells and panel hold just that id and read names, pictures
 * and buffs from the tables at each refresh. Whether a decoration is earned is asked of the quest
 * rules, not stored here.
 */
#include "game/ui/deco/UIDecoWindow.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eBuffValueType.h"
#include "game/data/keys/eQuestCategory.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/tables/BuffTypeTable.h"
#include "game/data/tables/DecoTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/QuestTypeTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"

namespace {
const DecoRow* decoRow(int id) { return GameTableManager::instance()->findRow<DecoRow>(eTable::Deco, id); }
const BuffTypeRow* buffRow(int id) { return GameTableManager::instance()->findRow<BuffTypeRow>(eTable::BuffType, id); }
// Earned means that the quest of category Deco with this decoration's id is complete. Cell and
// panel both ask here, so they agree on the state.
bool earned(int decoId) { return QuestHelper::isComplete(eQuestCategory::Deco, decoId); }
}  // namespace

// --- a cell ---------------------------------------------------------------------

void UIDecoLayoutGroupItem::awake() {
    UIGameLayoutGroupItem::awake();
    TLib::Console::assertion(static_cast<bool>(m_imgDecoIcon), "m_imgDecoIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_imgeBuffIcon), "m_imgeBuffIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_cgSelect), "m_cgSelect is null");
}

void UIDecoLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIDecoLayoutGroupItemCreateData>(createData);
    m_decoId = data ? data->decoId : 0;
    // Without data the selector is null, and a tap then selects nothing.
    m_selector = data ? data->selector : nullptr;
    // A cell may be initialised again in mid-fade. The fade is ended first so that it cannot raise
    // the highlight again after the reset to 0.
    if (m_cgSelect) {
        engine::tween::Tweens::kill(m_cgSelect.get());
        m_cgSelect->setAlpha(0.f);
    }
    refresh();
}

// An unknown id leaves the pictures as they were, and so does a missing buff row for the buff
// icon.
void UIDecoLayoutGroupItem::refresh() {
    const DecoRow* row = decoRow(m_decoId);
    if (!row) return;
    if (m_imgDecoIcon) {
        m_imgDecoIcon->setSprite(row->spriteName);
        // White leaves the sprite's own colours; black turns it into a silhouette of the same
        // shape, at kLockedAlpha.
        m_imgDecoIcon->setColor(earned(m_decoId) ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, kLockedAlpha});
    }
    if (const BuffTypeRow* buff = buffRow(row->buffTypeLinkId); buff && m_imgeBuffIcon) m_imgeBuffIcon->setSprite(buff->iconName);
}

// The cell does not highlight itself. The window calls select on it in turn, since the other cells
// have to be deselected in the same pass.
void UIDecoLayoutGroupItem::onClick() {
    UIGameLayoutGroupItem::onClick();
    if (UIDecoWindow* w = m_selector.get()) w->select(this);
}

// Starts only from alpha exactly 0, the value initialize sets, so selecting a cell already at 1
// starts no second fade. Unscaled time lets the highlight fade even when game time stands still.
void UIDecoLayoutGroupItem::select() {
    engine::ui::CanvasGroup* g = m_cgSelect.get();
    // A fade under way is left alone.
    if (g && g->alpha() == 0.f) engine::tween::fade(g, 1.f, 0.2f)->setUnscaled();
}

// The window calls this on every cell but the chosen one; those already at 0 are left as they are.
void UIDecoLayoutGroupItem::deselect() {
    engine::ui::CanvasGroup* g = m_cgSelect.get();
    if (g && g->alpha() == 1.f) engine::tween::fade(g, 0.f, 0.2f)->setUnscaled();
}

// --- the list --------------------------------------------------------------------

void UIDecoLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIDecoLayoutGroupCreateData>(createData);
    // With data of another type the list is still filled, but its cells get no window to report
    // to.
    addItems(data ? *data : UIDecoLayoutGroupCreateData{});
}

// Rebuilds the list from scratch, so a repeated call adds no duplicates. Cells come in the order
// the table hands out its rows, and that order decides which one selectFirst picks.
void UIDecoLayoutGroup::addItems(const UIDecoLayoutGroupCreateData& createData) {
    clearDatas();
    if (auto* table = GameTableManager::instance()->getTable<DecoTable>(eTable::Deco)) {
        table->forEach([&](int id, DecoRow* row) {
            if (!row || !row->active) return;
            auto cell = std::make_shared<UIDecoLayoutGroupItemCreateData>();
            cell->decoId = id;
            cell->selector = createData.selector;
            addData(cell);
        });
    }
    // One reload after the loop builds the cells for all the entries together.
    reload();
}

// --- the information panel ------------------------------------------------------------

void UIDecoInfoPanel::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_skeleton), "m_skeleton is null");
    TLib::Console::assertion(static_cast<bool>(m_rectSkeleton), "m_rectSkeleton is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_textDesc), "m_textDesc is null");
    TLib::Console::assertion(static_cast<bool>(m_textBuff), "m_textBuff is null");
    TLib::Console::assertion(static_cast<bool>(m_imgBuffIcon), "m_imgBuffIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_objLockPanel), "m_objLockPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_textLockCondition), "m_textLockCondition is null");
}

void UIDecoInfoPanel::initialize() { TLib::UIPanel::initialize(); }

// The id is stored first because refresh reads it from the member.
void UIDecoInfoPanel::setData(int decoId) {
    m_decoId = decoId;
    refresh();
}

// Puts the buff's value into its description as a whole number. Seconds are rounded as they are,
// 2.6 to 3; percentages are stored as fractions, so 0.126 becomes 12.6 and is shown as 13. Other
// value types use the description without a number, and an unknown buff gives an empty text.
std::string UIDecoInfoPanel::buffText(int buffTypeId) {
    const BuffTypeRow* buff = buffRow(buffTypeId);
    if (!buff) return {};
    const std::string text = StringHelper::get(buff->descId);
    switch (buff->buffValueType) {
        case eBuffValueType::Sec:
            return StringHelper::get(buff->descId, static_cast<int>(std::lround(buff->buffValue)));
        case eBuffValueType::Percent:
            return StringHelper::get(buff->descId, static_cast<int>(std::lround(buff->buffValue * 100.f)));
    }
    return text;
}

// Each part is filled on its own, so a missing quest or buff row leaves only its own fields
// unchanged. An unknown decoration changes nothing at all.
void UIDecoInfoPanel::refresh() {
    const DecoRow* row = decoRow(m_decoId);
    if (!row) return;
    const QuestTypeRow* quest = GameTableManager::instance()->findRow<QuestTypeRow>(eTable::QuestType, row->questTypeId);
    const BuffTypeRow* buff = buffRow(row->buffTypeLinkId);
    if (m_textName) TextExtension::setText(m_textName.get(), StringHelper::get(row->nameId));
    if (m_textDesc) TextExtension::setText(m_textDesc.get(), StringHelper::get(row->descId));
    if (buff && m_imgBuffIcon) m_imgBuffIcon->setSprite(buff->iconName);
    // The needed amount is passed only to descriptions flagged as taking an argument; the others
    // are fetched as plain text.
    if (quest && m_textLockCondition)
        TextExtension::setText(m_textLockCondition.get(), quest->useDescArg
                                                              ? StringHelper::get(quest->descLinkId, row->needQuestValue)
                                                              : StringHelper::get(quest->descLinkId));
    if (buff && m_textBuff) TextExtension::setText(m_textBuff.get(), buffText(row->buffTypeLinkId));
    const bool done = earned(m_decoId);
    // The lock panel with its condition shows only until the decoration is earned.
    if (m_objLockPanel) m_objLockPanel->setActive(!done);
    // The large picture is a plain sprite from the Deco row. Unlike in the list, its silhouette is
    // fully opaque.
    if (m_skeleton) {
        m_skeleton->entity()->setActive(true);
        m_skeleton->setSprite(row->spriteName);
        // Earned decorations in colour, the others as a silhouette.
        m_skeleton->setColor(done ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
    }
}

// --- the window -----------------------------------------------------------------------------

void UIDecoWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiDecoInfoPanel), "m_uiDecoInfoPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_uiDecoLayoutGroup), "m_uiDecoLayoutGroup is null");
}

void UIDecoWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto list = std::make_shared<UIDecoLayoutGroupCreateData>();
    // The cells receive this window through the list data; it is what their taps are sent to.
    list->selector = this;
    if (m_uiDecoLayoutGroup) m_uiDecoLayoutGroup->initialize(list);
    // Has to follow the list's initialize, which creates the cells to select from.
    selectFirst();
    TLib::UIWindow::refresh();
}

// Walks all live cells rather than remembering the last selected one, so the old highlight is
// removed in the same pass that sets the new one. The panel is filled from the matching cell.
void UIDecoWindow::select(UIDecoLayoutGroupItem* item) {
    if (!item || !m_uiDecoLayoutGroup) return;
    // The selection is kept as a list index, and cells are compared by index below instead of by
    // pointer.
    m_selectIndex = m_uiDecoLayoutGroup->getIndex(item);
    for (const auto& ref : m_uiDecoLayoutGroup->getItemEnumerator()) {
        auto* cell = dynamic_cast<UIDecoLayoutGroupItem*>(ref.get());
        if (!cell) continue;
        if (m_uiDecoLayoutGroup->getIndex(cell) == m_selectIndex) {
            cell->select();
            if (m_uiDecoInfoPanel) m_uiDecoInfoPanel->setData(cell->decoId());
        } else {
            cell->deselect();
        }
    }
}

// The cast gives null when there is no cell of this type, and select ignores null, so the panel
// then keeps its content.
void UIDecoWindow::selectFirst() {
    if (m_uiDecoLayoutGroup) select(dynamic_cast<UIDecoLayoutGroupItem*>(m_uiDecoLayoutGroup->getItemAtDataIndex(0)));
}

void UIDecoWindow::selectLast() {
    if (!m_uiDecoLayoutGroup) return;
    // Counts the data entries, not the live cells, because the lookup below goes by data index: 12
    // entries give 11.
    const int last = static_cast<int>(m_uiDecoLayoutGroup->getDataEnumerator().size()) - 1;
    select(dynamic_cast<UIDecoLayoutGroupItem*>(m_uiDecoLayoutGroup->getItemAtDataIndex(last)));
}
