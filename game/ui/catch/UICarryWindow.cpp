/*
 * Shows the fish held in UserCarryDB and turns them into gold or aquarium fish. The database is
 * the source of truth: the grid is rebuilt from it after a single removal, and cells and panel
 * only share pointers to its records. A click goes from the cell to the window's select, which
 * lights the cell and passes its record to the information panel. Selling runs in the window,
 * while sending to the aquarium runs in the panel, which announces the removal by message. In
 * both, the hold changes first, then the grid, then the totals, then the selection.
 */
#include "game/ui/catch/UICarryWindow.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/base/Args.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eMarkerType.h"
#include "game/data/keys/eQuestType.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTable.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/rules/BonusHelper.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/BoatTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/SoundHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetPlayState.h"
#include "game/flow/msg/MsgUIRemoveCarryFish.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/base/UIMarkerManager.h"
#include "game/ui/base/UIWidgets.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/catch/UISuccessWindow.h"
#include "game/ui/fish/FishPicture.h"
#include "game/ui/window/WindowSprites.h"

namespace {

constexpr int kGold = 1;
constexpr int kAquariumId = 1;

template <class DB>
DB* db(eDB key) {
    return DBHelper::getDB<DB>(key);
}


// Without the buff database the rate is 0. It is read afresh on each call, so a sale uses the buff
// in force at that moment, even if the price text was drawn earlier.
float goldBuff() {
    auto* buffs = db<UserBuffDB>(eDB::Buff);
    return buffs ? buffs->getBuffValue(eBuffType::FishGoldUp) : 0.f;
}

// A null record or a missing carry database counts as not held, so the sell and send actions can
// use this as their one guard.
bool inHold(const std::shared_ptr<UserCarryDB::CarryItem>& item) {
    auto* carry = db<UserCarryDB>(eDB::Carry);
    return item && carry && carry->contain(item);
}

void showGold(int64_t gold) {
    auto data = std::make_shared<UIAcquireToastWindowCreateData>();
    data->spriteNames = {ItemTableHelper::getIconName(kGold)};
    data->counts = {static_cast<int>(gold)};
    WindowHelper::openAcquireToastWindow(data);
    SoundHelper::playGetItemSound(kGold);
}

}  // namespace

// --- the grid ---------------------------------------------------------------

void UICarryFishLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_fishIcon), "m_fishIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_cgSelect), "m_cgSelect is null");
    deselect();
}

void UICarryFishLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UICarryFishLayoutGroupItemCreateData>(createData);
    m_carryItem = data ? data->carryItem : nullptr;
    m_selector = data ? data->selector : engine::Ref<UICarryWindow>();
    m_isBlock = data && data->isBlock;
    // A cell set up again may still be fading for its former fish. Killing the tween stops it from
    // writing over the reset, and select needs an alpha of exactly 0 to start its fade. The reset
    // also drops the highlight, so a selection has to be made again after the cells are rebuilt.
    if (m_cgSelect) {
        engine::tween::Tweens::kill(m_cgSelect.get());
        m_cgSelect->setAlpha(0.f);
    }
    refresh();
}

void UICarryFishLayoutGroupItem::refresh() {
    if (m_objBlock) m_objBlock->setActive(m_isBlock);
    if (m_objContent) m_objContent->setActive(!m_isBlock);
    // A block cell shows only its block object, so the fish parts are not touched.
    if (m_isBlock) return;
    const FishRow* row = m_carryItem ? FishPicture::row(m_carryItem->fishId) : nullptr;
    if (m_fishIcon) {
        m_fishIcon->entity()->setActive(row != nullptr);
        if (row) WindowSprites::apply(m_fishIcon.get(), row->spriteName);
    }
    // An empty cell or an unknown fish has grade 0, which turns every star off. Grade 3 turns on
    // indexes 0, 1 and 2 and turns off the rest.
    const int grade = row ? static_cast<int>(row->fishGradeType) : 0;
    for (size_t i = 0; i < m_imgStars.size(); ++i)
        if (auto* star = m_imgStars[i].get()) star->entity()->setActive(static_cast<int>(i) < grade);
}

void UICarryFishLayoutGroupItem::onClick() {
    UIGameLayoutGroupItem::onClick();
    // Empty and block cells carry no selector, so clicking them selects nothing.
    if (auto* selector = m_selector.get()) selector->select(this);
}

void UICarryFishLayoutGroupItem::select() {
    auto* group = m_cgSelect.get();
    // The fade starts only from a fully dark cell, so selecting the lit cell again does not
    // restart it. deselect mirrors this and starts only from a fully lit one.
    if (group && group->alpha() == 0.f) engine::tween::fade(group, 1.f, 0.2f)->setUnscaled();
}

void UICarryFishLayoutGroupItem::deselect() {
    auto* group = m_cgSelect.get();
    if (group && group->alpha() == 1.f) engine::tween::fade(group, 0.f, 0.2f)->setUnscaled();
}

void UICarryFishLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
}

// Finds the smallest padding that meets both limits. A capacity of 10 fails at 11 and stops at 12,
// giving 2; 13 passes 14 and stops at 15, giving 2; 12 needs none; 0 gives 12.
int UICarryFishLayoutGroup::blockCount(int maxCarry) {
    if (maxCarry >= 12 && maxCarry % 3 == 0) return 0;
    int k = 1;
    while (maxCarry + k < 12 || (maxCarry + k) % 3 != 0) ++k;
    return k;
}

// Lays the data out as fish in the order of the hold, then free places, then block cells.
// selectFirst and selectLast depend on this order, since they take data index 0 and the fish count
// minus one as the first and last fish.
void UICarryFishLayoutGroup::addItems(UICarryWindow* selector) {
    auto* carry = db<UserCarryDB>(eDB::Carry);
    auto* status = db<UserStatusDB>(eDB::Status);
    const int maxCarry = status ? status->maxCarry() : 0;
    DataList datas;
    if (carry)
        for (const auto& item : carry->carries()) {
            auto data = std::make_shared<UICarryFishLayoutGroupItemCreateData>();
            data->carryItem = item;
            data->selector = selector;
            datas.push_back(data);
        }
    const int fish = static_cast<int>(datas.size());
    setDatas(datas);
    // A hold with more fish than its capacity gets no free places instead of a negative count.
    // With 4 fish and a capacity of 10 there are 6 empty cells, then 2 block cells, 12 in all.
    addEmptyItmes(std::max(0, maxCarry - fish));
    addBlockItems(blockCount(maxCarry));
    reload();
    // The scroll view's content grows with the rows of the grid.
    auto* grid = dynamic_cast<engine::ui::GridLayoutGroup*>(m_layoutGroup.get());
    auto* rect = engine::ui::RectTransform::of(entity());
    if (grid && rect) {
        const int columns = grid->gridShape(static_cast<int>(getDataEnumerator().size())).first;
        // Rounds up to whole rows: 15 cells in 3 columns give (15 + 2) / 3 = 5, and 13 cells also
        // give 5. The column check avoids a division by zero. The height then counts 5 cell
        // heights but only 4 gaps, and the width is kept.
        const int rows = columns > 0 ? (static_cast<int>(getDataEnumerator().size()) + columns - 1) / columns : 0;
        const engine::ui::Padding pad = grid->padding();
        const float height = pad.top + pad.bottom + rows * grid->cellSize().y + std::max(0, rows - 1) * grid->spacing().y;
        rect->setSizeDelta({rect->sizeDelta().x, height});
    }
}

void UICarryFishLayoutGroup::addEmptyItmes(int count) {
    for (int i = 0; i < count; ++i) addData(std::make_shared<UICarryFishLayoutGroupItemCreateData>());
}

void UICarryFishLayoutGroup::addBlockItems(int count) {
    for (int i = 0; i < count; ++i) {
        auto data = std::make_shared<UICarryFishLayoutGroupItemCreateData>();
        data->isBlock = true;
        addData(data);
    }
}

// --- the information panel --------------------------------------------------

void UICarryFishInfo::awake() {
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_uiGrade), "m_uiGrade is null");
    TLib::Console::assertion(static_cast<bool>(m_textPrice), "m_textPrice is null");
    TLib::Console::assertion(static_cast<bool>(m_textFishFarmCount), "m_textFishFarmCount is null");
    TLib::Console::assertion(static_cast<bool>(m_imgFish), "m_imgFish is null");
    TLib::Console::assertion(static_cast<bool>(m_rectSkeleton), "m_rectSkeleton is null");
}

// The panel shares ownership of the record, so it can still be read here after the hold lets go of
// it. Whether the fish is still held must therefore be asked of the database, as onSendFishFarm
// does.
void UICarryFishInfo::setData(std::shared_ptr<UserCarryDB::CarryItem> item) {
    m_carryItem = std::move(item);
    refresh();
}

// Dropping the record also disarms the panel: refresh returns at once and onSendFishFarm finds
// nothing in the hold.
void UICarryFishInfo::empty() {
    m_carryItem.reset();
    // Nothing is shown rather than a fish that has left the hold.
    if (m_objContent) m_objContent->setActive(false);
}

void UICarryFishInfo::refresh() {
    if (!m_carryItem) return;
    const FishRow* row = FishPicture::row(m_carryItem->fishId);
    if (!row) return;
    // Undoes the hiding done by empty, and only once a table row is known, so the panel does not
    // open without a fish to show.
    if (m_objContent) m_objContent->setActive(true);
    if (m_textPrice)
        TextExtension::setText(m_textPrice.get(), UICarryWindow::priceText(row->price, m_textPrice->fontSize()));
    if (m_textName) TextExtension::setText(m_textName.get(), StringHelper::get(row->nameId));
    if (auto* farms = db<UserFishFarmDB>(eDB::FishFarm))
        if (m_textFishFarmCount)
            TextExtension::setText(m_textFishFarmCount.get(), std::to_string(farms->getFishCount(kAquariumId)) + "/" +
                                                                  std::to_string(farms->getCurSlotCount(kAquariumId)));
    if (m_uiGrade) m_uiGrade->setGrade(static_cast<int>(row->fishGradeType));
    if (m_imgFish) WindowSprites::apply(m_imgFish.get(), row->spriteName);
}

void UICarryFishInfo::onSendFishFarm() {
    // Only a fish still in the hold goes: one sold or sent a moment ago stays where it went.
    if (!inHold(m_carryItem)) return;
    auto* farms = db<UserFishFarmDB>(eDB::FishFarm);
    auto* carry = db<UserCarryDB>(eDB::Carry);
    if (!farms || !carry) return;
    // A full aquarium leaves the fish in the hold and asks the player whether to go there instead.
    // The callback looks the database up again because it runs later, when the question is
    // answered.
    if (farms->isFullFish(kAquariumId)) {
        auto data = std::make_shared<UIMessageWindowCreateData>();
        data->messageType = UIMessageWindow::eType::YesNo;
        data->desc = StringHelper::get(eString::FishFarmFull);
        data->yesCallback = [] {
            auto* f = db<UserFishFarmDB>(eDB::FishFarm);
            GameMsgManager::send<MsgSetPlayState>(PlayStateMachine::eCase::MoveFishFarm,
                                                  TLib::Args{std::any(f ? f->curFishFarmId : kAquariumId)});
        };
        WindowHelper::openMessageWindow(data);
        return;
    }
    // Keeps the record alive through the removal and the message. Handling the message can give
    // the panel another fish or empty it, which would otherwise release the record while a
    // reference to it is in use.
    const std::shared_ptr<UserCarryDB::CarryItem> item = m_carryItem;
    // Adding comes before removing, so a refused add returns with the fish still in the hold.
    if (!farms->addFish(kAquariumId, item->fishId, engine::Clock::now())) return;
    carry->removeFish(item);
    // Sent after the removal, so a window that rebuilds its grid on this message reads a hold
    // without the fish. The record itself is passed, not a copy, because UICarryWindow::removeFish
    // matches it by address.
    GameMsgManager::send<MsgUIRemoveCarryFish>(*item);
    refresh();
    UIMarkerManager::apply(eMarkerType::Fishnet);
    WindowHelper::openToastWindow(StringHelper::get(eString::MsgSendFishDone));
    GameSoundManager::instance()->play(eResource::SeSlot, TLib::SoundType::SE);
}

// --- the window ---------------------------------------------------------------

int64_t UICarryWindow::goldWithBuff(int64_t price) { return price + BonusHelper::bonus(price, goldBuff()); }

std::string UICarryWindow::priceText(int64_t price, int fontSize) {
    // The first amount already includes the bonus; the second is the bonus alone.
    return UISuccessWindow::bonusText(static_cast<int>(goldWithBuff(price)),
                                      static_cast<int>(BonusHelper::bonus(price, goldBuff())), fontSize);
}

void UICarryWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_objActivePanel), "m_objActivePanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objEmptyPanel), "m_objEmptyPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_textCarryCount), "m_textCarryCount is null");
    TLib::Console::assertion(static_cast<bool>(m_textCarryCount2), "m_textCarryCount2 is null");
    TLib::Console::assertion(static_cast<bool>(m_textAllPrice), "m_textAllPrice is null");
    TLib::Console::assertion(static_cast<bool>(m_uiCarryFishInfo), "m_uiCarryFishInfo is null");
    TLib::Console::assertion(static_cast<bool>(m_uiCarryFishLayoutGroup), "m_uiCarryFishLayoutGroup is null");
}

void UICarryWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    if (auto* grid = m_uiCarryFishLayoutGroup.get()) {
        // The cells must exist before selectFirst, which looks for its fish in the grid and
        // empties the panel if it finds none.
        grid->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
        grid->addItems(this);
    }
    selectFirst();
    refresh();
}

void UICarryWindow::refresh() {
    UIGameWindow::refresh();
    refreshCarryCount();
    refreshAllPrice();
    auto* carry = db<UserCarryDB>(eDB::Carry);
    // The two panels are opposites, so exactly one is meant to show; a missing carry database
    // counts as an empty hold.
    const bool any = carry && carry->count() > 0;
    if (m_objActivePanel) m_objActivePanel->setActive(any);
    if (m_objEmptyPanel) m_objEmptyPanel->setActive(!any);
}

void UICarryWindow::refreshCarryCount() {
    auto* carry = db<UserCarryDB>(eDB::Carry);
    auto* boats = db<UserBoatDB>(eDB::Boat);
    auto* tables = GameTableManager::instance();
    // With no boat equipped, or one without a table row, both numbers are 0 and the text reads "0
    // / 0" whatever the hold contains. Otherwise it reads, for example, "3 / 10", with the
    // capacity taken from the boat's row.
    const int boatId = boats ? boats->equipId() : 0;
    const bool hasBoat = boatId > 0 && tables->existRow(eTable::Boat, boatId);
    const int fish = hasBoat && carry ? carry->count() : 0;
    const int capacity = hasBoat ? tables->getRow<BoatRow>(eTable::Boat, boatId)->carry : 0;
    const std::string text = std::to_string(fish) + " / " + std::to_string(capacity);
    for (auto* t : {m_textCarryCount.get(), m_textCarryCount2.get()})
        if (t) TextExtension::setText(t, text);
}

void UICarryWindow::refreshAllPrice() {
    auto* carry = db<UserCarryDB>(eDB::Carry);
    if (m_textAllPrice)
        TextExtension::setText(m_textAllPrice.get(), priceText(carry ? carry->getAllPrice() : 0, m_textAllPrice->fontSize()));
}

UICarryFishLayoutGroupItem* UICarryWindow::cellAt(int index) const {
    auto* grid = m_uiCarryFishLayoutGroup.get();
    return grid ? dynamic_cast<UICarryFishLayoutGroupItem*>(grid->getItemAtDataIndex(index)) : nullptr;
}

void UICarryWindow::select(UICarryFishLayoutGroupItem* item) {
    // Only a cell with a fish: the empty cells of an empty hold select nothing.
    if (!item || !item->carryItem()) return;
    // The index is remembered, not the cell, so refreshSelect can look the place up again after
    // the grid is rebuilt.
    m_selectIndex = item->getIndex();
    if (auto* grid = m_uiCarryFishLayoutGroup.get())
        for (auto& ref : grid->getItemEnumerator()) {
            auto* cell = dynamic_cast<UICarryFishLayoutGroupItem*>(ref.get());
            if (!cell) continue;
            // Cells are matched by shared record, so two fish of the same kind remain distinct.
            // The loop visits the other cells too, which is how the earlier selection goes dark.
            if (cell->carryItem() == item->carryItem()) {
                cell->select();
                if (m_uiCarryFishInfo) m_uiCarryFishInfo->setData(cell->carryItem());
            } else {
                cell->deselect();
            }
        }
}

void UICarryWindow::selectFirst() {
    UICarryFishLayoutGroupItem* first = cellAt(0);
    if (first && first->carryItem()) select(first);
    else if (m_uiCarryFishInfo) m_uiCarryFishInfo->empty();
}

void UICarryWindow::selectLast() {
    auto* carry = db<UserCarryDB>(eDB::Carry);
    if (carry && carry->count() > 0) select(cellAt(carry->count() - 1));
}

// Keeps the selection at the same place after a removal. With 5 fish and index 2 removed, the fish
// now at index 2 is selected; with index 4 removed, that cell holds no fish and the last one,
// index 3, is taken. An empty hold clears the panel.
void UICarryWindow::refreshSelect() {
    UICarryFishLayoutGroupItem* cell = cellAt(m_selectIndex);
    if (cell && cell->carryItem()) {
        select(cell);
        return;
    }
    auto* carry = db<UserCarryDB>(eDB::Carry);
    if (carry && carry->count() > 0) selectLast();
    else if (m_uiCarryFishInfo) m_uiCarryFishInfo->empty();
}

void UICarryWindow::refill() {
    if (auto* grid = m_uiCarryFishLayoutGroup.get()) grid->addItems(this);
}

void UICarryWindow::afterSale(int64_t gold) {
    UIMarkerManager::apply(eMarkerType::Fishnet);
    showGold(gold);
}

void UICarryWindow::onSell() {
    UICarryFishLayoutGroupItem* cell = cellAt(m_selectIndex);
    if (!cell || !inHold(cell->carryItem())) return;
    // Needs no null check, since inHold has just returned true and it does so only when this
    // database exists.
    auto* carry = db<UserCarryDB>(eDB::Carry);
    const int price = carry->getPrice(cell->carryItem());
    const int64_t gold = goldWithBuff(price);
    if (auto* items = db<UserItemDB>(eDB::Item)) items->acquire(kGold, static_cast<int>(gold));
    // Price and grade are read before removeFish, which rebuilds the grid and can leave this cell
    // with another fish or none.
    const FishRow* row = FishPicture::row(cell->carryItem()->fishId);
    QuestHelper::increaseQuestsValue(eQuestType::FishSale, 1, 0);
    QuestHelper::increaseQuestsValue(eQuestType::FishSaleByType, 1, row ? static_cast<int>(row->fishGradeType) : 0);
    removeFish(cell);
    afterSale(gold);
}

void UICarryWindow::onSellAll() {
    auto* carry = db<UserCarryDB>(eDB::Carry);
    if (!carry || carry->count() == 0) return;
    // The buff is applied once to the summed price, the same calculation that refreshAllPrice
    // displays.
    const int64_t gold = goldWithBuff(carry->getAllPrice());
    if (auto* items = db<UserItemDB>(eDB::Item)) items->acquire(kGold, static_cast<int>(gold));
    QuestHelper::increaseQuestsValue(eQuestType::FishSale, carry->count(), 0);
    // Counts each fish under its own grade, with 0 for one that has no table row. This has to run
    // before removeFishAll clears the records it walks over.
    for (const auto& item : carry->carries()) {
        const FishRow* row = FishPicture::row(item->fishId);
        QuestHelper::increaseQuestsValue(eQuestType::FishSaleByType, 1, row ? static_cast<int>(row->fishGradeType) : 0);
    }
    removeFishAll();
    afterSale(gold);
}

void UICarryWindow::removeFish(UICarryFishLayoutGroupItem* item) {
    if (!item) return;
    // The order matters: refill reads the hold, so the fish must be gone first, and refreshSelect
    // looks for cells that refill has to build.
    if (auto* carry = db<UserCarryDB>(eDB::Carry)) carry->removeFish(item->carryItem());
    refill();
    refresh();
    refreshSelect();
}

void UICarryWindow::removeFishAll() {
    if (auto* carry = db<UserCarryDB>(eDB::Carry)) carry->removeAllFish();
    // Clears the cells without refilling them, since refresh then finds no fish and swaps the
    // grid's panel for the empty one.
    if (auto* grid = m_uiCarryFishLayoutGroup.get()) grid->removeAll();
    if (m_uiCarryFishInfo) m_uiCarryFishInfo->empty();
    refresh();
}

// Leaves the database alone, because the sender has already taken the fish out of the hold. The
// grid still has its old cells at this point, which is why the record can be found in them. If no
// cell holds it, nothing is rebuilt and the selection stays.
void UICarryWindow::removeFish(const UserCarryDB::CarryItem& item) {
    auto* grid = m_uiCarryFishLayoutGroup.get();
    if (!grid) return;
    bool held = false;
    for (auto& ref : grid->getItemEnumerator())
        if (auto* cell = dynamic_cast<UICarryFishLayoutGroupItem*>(ref.get()))
            held |= cell->carryItem().get() == &item;
    if (!held) return;
    refill();
    refresh();
    refreshSelect();
}

void UICarryWindow::Dispose(bool disposing) {
    // The tutorial call and the grid's disposal belong to an explicit dispose only, and both come
    // before the base class releases the window.
    if (disposing) {
        TutorialManager::instance()->runTutorial(static_cast<int>(eTutorial::Upgrade), false);
        if (m_uiCarryFishLayoutGroup) m_uiCarryFishLayoutGroup->Dispose();
    }
    UIGameWindow::Dispose(disposing);
}
