/*
 * Fills a row of map cells and settles which state each one shows. The group wraps each MapRow
 * pointer in item data; the item stores the pointer, sets up its fish cell and calls refresh,
 * which picks the panels from the row's active flag, the user's map records and the map manager.
 * The pointers are not owned, so the table rows must outlive the cells. The MapCell functions hold
 * the rules that the scroll list shares.
 */
#include "game/ui/map/UIMapLayoutGroup.h"

#include <any>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Material.h"
#include "framework/core/base/Args.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserMapDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eMapFocus.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/scene/SceneHelper.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/window/WindowSprites.h"
#include "game/world/map/MapManager.h"

namespace {
void show(const engine::Ref<engine::Entity>& e, bool active) {
    if (e && e->activeSelf() != active) e->setActive(active);
}
}  // namespace

namespace MapCell {

// The isInstantiated test comes before instance(), so without a manager no map counts as current.
bool isCurrent(int mapId) { return MapManager::isInstantiated() && MapManager::instance()->curMapId() == mapId; }

bool isCurrentAtSea(int mapId) {
    // isCurrent has to stay on the left: its check of the manager also guards the instance() call
    // after it.
    return isCurrent(mapId) && MapManager::instance()->mapFocus() == eMapFocus::Fishing;
}

bool isAcquired(int mapId) {
    auto* maps = DBHelper::getDB<UserMapDB>(eDB::Map);
    // With no map records at hand the map counts as not acquired, so its cell shows locked and a
    // tap does nothing.
    return maps && maps->isAcquired(mapId);
}

std::string openConditionText(const MapRow& row) {
    GameTableManager* tables = GameTableManager::instance();
    // The row is looked up only after existRow confirms the id. For an unknown fish the sentence
    // is still built, with an empty fish name.
    const FishRow* fish = tables->existRow(eTable::Fish, row.openConditionFishId)
                              ? tables->getRow<FishRow>(eTable::Fish, row.openConditionFishId)
                              : nullptr;
    return StringHelper::get(static_cast<int>(eString::OpenMapCondition),
                             TLib::Args{std::any(fish ? StringHelper::get(fish->nameId) : std::string()),
                                        std::any(StringHelper::get(row.mapNameId))});
}

void tap(const MapRow* row) {
    // The check sits here, not in the cells, so both kinds of cell ignore a tap on a null row or a
    // map not yet acquired.
    if (row && isAcquired(row->id)) SceneHelper::moveFishingMapFromPlayScene(row, false);
}

}  // namespace MapCell

void UIMapLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    // Old cells and data go first, so create data of another type leaves the list empty and not
    // with the former maps.
    removeAll();
    clearDatas();
    if (auto data = std::dynamic_pointer_cast<UIMapLayoutGroupCreateData>(createData)) {
        for (const MapRow* row : data->mapRows) {
            auto item = std::make_shared<UIMapLayoutGroupItemCreateData>();
            item->mapRow = row;
            addData(item);
        }
    }
    reload();
}

void UIMapLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_imgMapIcon), "m_imgMapIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_imgMapMiniIcon), "m_imgMapMiniIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_objMovePanel), "m_objMovePanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objCurPanel), "m_objCurPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objNamePanel), "m_objNamePanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objCommingSoonText), "m_objCommingSoonText is null");
    TLib::Console::assertion(static_cast<bool>(m_uiFishLayoutGroupItem), "m_uiFishLayoutGroupItem is null");
    TLib::Console::assertion(static_cast<bool>(m_objOpenConditionPanel), "m_objOpenConditionPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_textOpenCondition), "m_textOpenCondition is null");
    TLib::Console::assertion(static_cast<bool>(m_matGray), "m_matGray is null");
}

void UIMapLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIMapLayoutGroupItemCreateData>(createData);
    // Null when the data is of another type; refresh then returns at once and leaves the cell's
    // look untouched.
    m_mapRow = data ? data->mapRow : nullptr;
    if (m_uiFishLayoutGroupItem && m_mapRow) {
        auto fish = std::make_shared<UIFishLayoutGroupItemCreateData>();
        fish->itemType = UIFishLayoutGroupItem::ItemType::None;
        // The fish cell is filled here only; refresh does not update it, so a different row has to
        // come in through initialize.
        fish->tableId = m_mapRow->openConditionFishId;
        m_uiFishLayoutGroupItem->initialize(fish);
    }
    refresh();
}

// Both ways set material and colour in full, so a cell that was grey gets back its default
// material and plain white when its map opens.
void UIMapLayoutGroupItem::setLocked(bool locked) {
    for (engine::ui::Image* img : {m_imgMapIcon.get(), m_imgMapMiniIcon.get()}) {
        if (!img) continue;
        img->setMaterial(locked ? m_matGray : nullptr);
        img->setColor(locked ? m_colorLock : engine::Color::white());
    }
}

void UIMapLayoutGroupItem::refresh() {
    const MapRow* row = m_mapRow;
    if (!row) return;
    if (m_textName) TextExtension::setText(m_textName.get(), StringHelper::get(row->mapNameId));
    WindowSprites::apply(m_imgMapIcon.get(), row->iconName);
    WindowSprites::apply(m_imgMapMiniIcon.get(), row->iconMiniName);
    if (m_textOpenCondition) TextExtension::setText(m_textOpenCondition.get(), MapCell::openConditionText(*row));
    auto* icon = m_imgMapIcon ? m_imgMapIcon->rectTransform() : nullptr;

    // Tested before ownership, so an inactive map reads as coming soon even if the user has
    // acquired it. This path and the ones below set all five panels, so nothing remains from the
    // state shown before.
    if (!row->active) {
        if (icon) icon->setAnchoredPosition(kIconPosInactive);
        setLocked(true);
        show(m_objNamePanel, false);
        show(m_objCommingSoonText, true);
        show(m_objMovePanel, false);
        show(m_objCurPanel, false);
        show(m_objOpenConditionPanel, false);
        return;
    }
    // Undoes the lift of 60 that an inactive map gives the picture.
    if (icon) icon->setAnchoredPosition(kIconPos);
    show(m_objCommingSoonText, false);
    show(m_objNamePanel, true);
    if (MapCell::isAcquired(row->id)) {
        setLocked(false);
        show(m_objOpenConditionPanel, false);
        // The map must be current and the focus on fishing. If it is current but the focus is
        // elsewhere, the cell offers the move panel, unlike the scroll list's row.
        const bool here = MapCell::isCurrentAtSea(row->id);
        show(m_objCurPanel, here);
        show(m_objMovePanel, !here);
    } else {
        setLocked(true);
        show(m_objMovePanel, false);
        show(m_objCurPanel, false);
        show(m_objOpenConditionPanel, true);
    }
}

void UIMapLayoutGroupItem::onClick() {
    UIGameLayoutGroupItem::onClick();
    MapCell::tap(m_mapRow);
}
