/*
 * Fills the tip that tells a player which fish a catch is bait for. The window looks up the caught
 * fish's row by table id, writes its name into the description, then hands the fish type and the
 * raised grade to the layout group, which makes one unclickable cell per active matching row.
 * UIBaitTipBubble works apart from the window: it shows one catch beside a bait icon and stars
 * picked from the catch's own grade.
 */
#include "game/ui/catch/UIBaitTipWindow.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eSprite.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/fish/FishPicture.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/window/WindowSprites.h"

// The sum is compared as an int before the cast back, so no value above BigHuge is returned: a
// grade of 2 gives 3, while BigHuge plus one falls back to BigHuge.
eFishGradeType nextBaitGrade(eFishGradeType grade) {
    const int next = static_cast<int>(grade) + 1;
    return next > static_cast<int>(eFishGradeType::BigHuge) ? eFishGradeType::BigHuge
                                                              : static_cast<eFishGradeType>(next);
}

void UIBaitTipLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIBaitTipLayoutGroupCreateData>(createData);
    // Create data of another type fails the cast, and then no cells are added.
    if (data) addItems(data->fishType, data->sizeType);
}

void UIBaitTipLayoutGroup::addItems(eFishType fishType, eFishGradeType sizeType) {
    const auto* rows = GameTableManager::instance()->getTable<FishTable>(eTable::Fish)->getRowsBySizeType(fishType, sizeType);
    if (!rows) return;
    for (const FishRow* row : *rows) {
        if (!row->active) continue;
        auto cell = std::make_shared<UIFishLayoutGroupItemCreateData>();
        cell->tableId = row->id;
        cell->itemType = UIFishLayoutGroupItem::ItemType::None;
        cell->forceActiveIcon = true;
        const int index = addData(cell);
        // Reloading comes before the lookup because clicks are turned off on the cell object
        // itself, not in its data. The index from addData ties the two together, and a lookup that
        // yields no fish cell is skipped.
        reload();
        if (auto* item = dynamic_cast<UIFishLayoutGroupItem*>(getItemAtDataIndex(index))) item->setCanClick(false);
    }
}

void UIBaitTipWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_desc), "m_desc is null");
    TLib::Console::assertion(static_cast<bool>(m_uiBaitTipLayoutGroup), "m_uiBaitTipLayoutGroup is null");
}

void UIBaitTipWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIBaitTipWindowCreateData>(createData);
    const int fishTableId = data ? data->fishTableId : 0;
    const FishRow* row = FishPicture::row(fishTableId);
    // Wrongly typed create data gives id 0, which takes the same path as an unknown id: an error
    // is logged, and the description and list stay as they were.
    if (!row) {
        TLib::Console::error("Unmatched table Id : {0}", fishTableId);
        return;
    }
    if (m_desc)
        TextExtension::setText(m_desc.get(), StringHelper::get(eString::UseBaitToCaughtFish, StringHelper::get(row->nameId)));
    if (auto* list = m_uiBaitTipLayoutGroup.get()) {
        // addItems only appends, so the old cells go first.
        list->removeAll();
        auto listData = std::make_shared<UIBaitTipLayoutGroupCreateData>();
        listData->fishType = row->fishType;
        listData->sizeType = nextBaitGrade(row->fishGradeType);
        list->initialize(listData);
    }
}

void UIBaitTipWindow::Dispose(bool disposing) {
    if (m_uiBaitTipLayoutGroup) m_uiBaitTipLayoutGroup->Dispose();
    UIGameWindow::Dispose(disposing);
}

void UIBaitTipBubble::awake() {
    TLib::Console::assertion(!m_imgStars.empty(), "m_imgStars is empty");
}

void UIBaitTipBubble::initialize(int caughtFishId) {
    setCaughtFish(caughtFishId);
    setBait(caughtFishId);
}

void UIBaitTipBubble::setCaughtFish(int caughtFishId) {
    if (!m_caughtFish) return;
    auto cell = std::make_shared<UIFishLayoutGroupItemCreateData>();
    cell->tableId = caughtFishId;
    cell->forceActiveIcon = true;
    m_caughtFish->initialize(cell);
}

void UIBaitTipBubble::setBait(int caughtFishId) {
    const FishRow* row = FishPicture::row(caughtFishId);
    if (!row) return;
    const int grade = static_cast<int>(row->fishGradeType);
    const char* sprite = nullptr;
    // Grades 4 and 5 share an icon but differ in stars, as the loop below lights every index under
    // the grade: 5 lights indexes 0 to 4. Any other grade returns early and leaves icon and stars
    // untouched.
    switch (grade) {
        case 1: sprite = eSprite::IconGrade1; break;
        case 2: sprite = eSprite::IconGrade2; break;
        case 3: sprite = eSprite::IconGrade3; break;
        case 4:
        case 5: sprite = eSprite::IconGrade4; break;
        default: return;
    }
    if (m_imgBait) WindowSprites::apply(m_imgBait.get(), sprite);
    for (size_t i = 0; i < m_imgStars.size(); ++i)
        if (auto* star = m_imgStars[i].get()) star->entity()->setActive(static_cast<int>(i) < grade);
}
