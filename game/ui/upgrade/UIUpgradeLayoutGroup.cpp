/*
 * Lists the rod, the line and the reel with their value and price, and upgrades them for items or
 * for an advert that stands in for the gold. Drawing and paying both work on a Gear, a copy of the
 * state read from database and table at that moment, which must be read again after anything that
 * may have changed it. A finished upgrade refreshes the whole list, because the rows draw on the
 * same stock of gold.
 */
#include "game/ui/upgrade/UIUpgradeLayoutGroup.h"

#include <string>
#include <vector>

#include "engine/platform/Reachability.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "framework/core/console/StringFormat.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserFishingLineDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserReelDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/keys/eAdsSystem.h"
#include "game/data/keys/eCommon.h"
#include "game/data/keys/eMarkerType.h"
#include "game/data/keys/eSprite.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/keys/eTutorialTag.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/tables/FishingLineTable.h"
#include "game/data/tables/ReelTable.h"
#include "game/data/tables/RodTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/UIMarkerManager.h"
#include "game/ui/island/IslandUI.h"
#include "services/ads/GameAdsManager.h"
#include "services/analytics/FirebaseAnalytics.h"

using IslandUI::db;
using IslandUI::tables;
using eUpgradeType = UIUpgradeLayoutGroupItem::eUpgradeType;

namespace {
// One gear's state, read from its database and table.
struct Gear {
    // Stays 0 when the database is missing, and both upgrade paths then stop before any payment.
    int tableId = 0;
    int level = 0;
    bool isMax = false;
    std::vector<int> costIds, costCounts;  // of leaving the current row
    int nextUserLevel = -1;  // altar level the next row needs; -1 without a next row
};

template <class Row>
Gear readGear(eTable table, int tableId, int level, bool isMax) {
    // The saved values go in first, so a gear whose row is missing still shows its level and
    // maximum, with an empty cost and no altar need.
    Gear g{tableId, level, isMax, {}, {}, -1};
    const auto* cur = tableId > 0 ? tables()->findRow<Row>(table, tableId) : nullptr;
    if (!cur) return g;
    g.costIds = cur->needItemLinkIds;
    g.costCounts = cur->needItemCounts;
    // The cost comes from the current row but the altar level from the next one: on row 4 with
    // nextId 5, the player pays what row 4 lists and needs the level row 5 asks for. Buildings
    // differ, as their cost is listed in the row they move to.
    if (cur->nextId > 0)
        if (const auto* next = tables()->findRow<Row>(table, cur->nextId)) g.nextUserLevel = next->userLevel;
    return g;
}

Gear gearOf(eUpgradeType type) {
    switch (type) {
        case eUpgradeType::Rod:
            if (auto* d = db<UserRodDB>(eDB::Rod)) return readGear<RodRow>(eTable::Rod, d->tableId(), d->level(), d->isMaxLevel());
            break;
        case eUpgradeType::FishingLine:
            if (auto* d = db<UserFishingLineDB>(eDB::FishingLine))
                return readGear<FishingLineRow>(eTable::FishingLine, d->tableId(), d->level(), d->isMaxLevel());
            break;
        case eUpgradeType::Reel:
            if (auto* d = db<UserReelDB>(eDB::Reel))
                return readGear<ReelRow>(eTable::Reel, d->tableId(), d->level(), d->isMaxLevel());
            break;
    }
    return {};
}

// G7 is the .NET style of up to seven significant digits, so 12.5 is written as 12.5 and not as
// 12.500000, which std::to_string would give.
std::string general(float v) { return TLib::formatValue(TLib::FormatArg::ofFloat(v), "G7"); }

// The cost with its gold taken out, for the upgrade an advert pays.
void dropGold(Gear& g) {
    // Ids and counts are parallel lists and must lose the same slot: with gold first, counts 500
    // and 3 become just 3. The index stays put after an erase, since the next entry has moved into
    // that slot. The size test allows for a count list shorter than the ids.
    for (size_t i = 0; i < g.costIds.size();) {
        if (g.costIds[i] == UserItemDB::GoldItemId) {
            g.costIds.erase(g.costIds.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < g.costCounts.size()) g.costCounts.erase(g.costCounts.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Pays the cost and moves the gear to its next row; false, with the toast of
// the first short item, when the cost is not held.
bool upgradeGear(eUpgradeType type, const Gear& g) {
    // Payment comes last in the condition, so a missing or maxed gear is never charged. A tableId
    // above 0 also shows that gearOf found the database, which the calls below rely on.
    if (g.tableId <= 0 || g.isMax || !IslandUI::payCost(g.costIds, g.costCounts)) return false;
    switch (type) {
        case eUpgradeType::Rod: db<UserRodDB>(eDB::Rod)->upgrade(); break;
        case eUpgradeType::FishingLine: db<UserFishingLineDB>(eDB::FishingLine)->upgrade(); break;
        case eUpgradeType::Reel: db<UserReelDB>(eDB::Reel)->upgrade(); break;
    }
    return true;
}

// An upgrade changes both the gear and the items held, so the badges for single gears, for fishing
// as a whole and for quests are applied together.
void applyUpgradeMarkers() {
    UIMarkerManager::apply(eMarkerType::EachFishingUpgrade);
    UIMarkerManager::apply(eMarkerType::FishingUpgradeAll);
    UIMarkerManager::apply(eMarkerType::QuestAll);
}

// These names become part of the logged advert event, as in AdsUpgrade_FishLine. Renaming one
// starts a new value in the statistics.
const char* gearName(eUpgradeType type) {
    switch (type) {
        case eUpgradeType::Rod: return "Rod";
        case eUpgradeType::FishingLine: return "FishLine";
        case eUpgradeType::Reel: return "Reel";
    }
    return "";
}
}  // namespace

void UIUpgradeLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    // Without this a second initialization would put three more rows below the first three. The
    // reload waits until the data of the three gears has been added.
    removeAll();
    for (eUpgradeType t : {eUpgradeType::Rod, eUpgradeType::FishingLine, eUpgradeType::Reel}) {
        auto data = std::make_shared<UIUpgradeLayoutGroupItemCreateData>();
        data->type = t;
        addData(data);
    }
    reload();
}

void UIUpgradeLayoutGroupItem::awake() {
    // Each pair holds a condition and the name to report, so one missing reference reports its
    // whole group. The first entry spells out std::pair because the type of the braced list is
    // deduced from it.
    for (auto [ok, name] : {std::pair{m_imgIcon && m_textName, "icon and name"},
                            {m_objTipBubble && m_textTipDesc, "tip bubble"},
                            {m_btnUpgrade && m_btnAdsUpgrade, "buttons"},
                            {static_cast<bool>(m_objLockPanel), "m_objLockPanel"},
                            {m_objUpgradeButtonContent && m_objUpgradeMaxButtonContent && m_objUgradeAdsButtonContent,
                             "button faces"},
                            {static_cast<bool>(m_objUpgradeEffect), "m_objUpgradeEffect"},
                            {m_textLevel && m_textValue && m_textValueName && m_textUpgradePrice && m_textLock, "texts"},
                            {static_cast<bool>(m_uiMarker), "m_uiMarker"},
                            {static_cast<bool>(m_bg), "m_bg"}})
        TLib::Console::assertion(ok, "{0} is null", name);
}

void UIUpgradeLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIUpgradeLayoutGroupItemCreateData>(createData);
    // Data that is null or of another type makes this a rod row.
    m_type = data ? data->type : eUpgradeType::Rod;
    // Each gear's button gets a tag of its own, so that a tutorial step can point at a single row.
    const char* tag = m_type == eUpgradeType::Rod           ? eTutorialTag::ClickRodUpgrade
                      : m_type == eUpgradeType::FishingLine ? eTutorialTag::ClickFishLineUpgrade
                                                            : eTutorialTag::ClickReelUpgrade;
    if (m_btnUpgrade) TutorialTagListener::registerOn(m_btnUpgrade->entity(), tag);
    // The bubble must start inactive, since onTip takes its active flag as the sign that it is
    // open. The effect is likewise hidden until an upgrade shows it.
    IslandUI::setActive(m_objTipBubble.get(), false);
    IslandUI::setActive(m_objUpgradeEffect.get(), false);
    if (m_uiMarker) {
        m_uiMarker->setData(eMarkerType::EachFishingUpgrade, {static_cast<int>(m_type)});
        m_uiMarker->apply();
    }
    refresh();
}

void UIUpgradeLayoutGroupItem::refresh() {
    const Gear g = gearOf(m_type);
    // Reset on each refresh, because the locked case below tints the background and a row unlocked
    // since then would keep that tint.
    if (m_bg) m_bg->setColor(m_colorDefaultBg);
    std::string icon, value;
    int name = 0, valueName = 0, tip = 0;
    switch (m_type) {
        case eUpgradeType::Rod:
            icon = eSprite::IconRod;
            name = static_cast<int>(eString::Rod);
            valueName = static_cast<int>(eString::Power);
            tip = static_cast<int>(eString::TipRod);
            // The fraction is cut off, not rounded: a power of 12.9 is shown as 12.
            if (auto* d = db<UserRodDB>(eDB::Rod)) value = std::to_string(static_cast<int>(d->power()));
            break;
        case eUpgradeType::FishingLine:
            icon = eSprite::IconFishLine;
            name = static_cast<int>(eString::FishLine);
            valueName = static_cast<int>(eString::Length);
            tip = static_cast<int>(eString::TipFishLine);
            if (auto* d = db<UserFishingLineDB>(eDB::FishingLine)) value = general(d->length());
            break;
        case eUpgradeType::Reel:
            icon = eSprite::IconReel;
            name = static_cast<int>(eString::Reel);
            valueName = static_cast<int>(eString::Length);
            tip = static_cast<int>(eString::TipReel);
            // The saved value is a fraction, so 0.25 is shown as +25%.
            if (auto* d = db<UserReelDB>(eDB::Reel)) value = "+" + general(d->lengthPercent() * 100.f) + "%";
            break;
    }
    IslandUI::setSprite(m_imgIcon.get(), icon);
    IslandUI::setText(m_textName.get(), StringHelper::get(name));
    IslandUI::setText(m_textValueName.get(), StringHelper::get(valueName));
    IslandUI::setText(m_textValue.get(), value);
    IslandUI::setText(m_textTipDesc.get(), StringHelper::get(tip));
    // Just the gold part of the cost. It is also what the advert test below compares with the gold
    // held.
    const int price = ItemTableHelper::pickCount(UserItemDB::GoldItemId, g.costIds, g.costCounts);
    IslandUI::setText(m_textUpgradePrice.get(), IslandUI::comma(price > 0 ? price : 0));
    IslandUI::setText(m_textLevel.get(), StringHelper::get(eString::Lv, g.level));

    // At most one face is shown at a time, and a locked row shows none. The advert button itself
    // goes on and off with its face.
    auto faces = [this](bool normal, bool max, bool ads) {
        IslandUI::setActive(m_objUpgradeButtonContent.get(), normal);
        IslandUI::setActive(m_objUpgradeMaxButtonContent.get(), max);
        IslandUI::setActive(m_objUgradeAdsButtonContent.get(), ads);
        IslandUI::setActive(m_btnAdsUpgrade ? m_btnAdsUpgrade->entity() : nullptr, ads);
    };
    // Tested before the altar level, so a gear at its maximum is not shown as locked.
    if (g.isMax) {
        if (m_btnUpgrade) m_btnUpgrade->setInteractable(false);
        faces(false, true, false);
        IslandUI::setActive(m_objLockPanel.get(), false);
        return;
    }
    auto* altar = db<UserAltarDB>(eDB::Altar);
    const int altarLevel = altar ? altar->level() : 0;
    // A need of -1, meaning no next row, passes as unlocked. With a need of 6, altar level 5 locks
    // the row and level 6 opens it.
    if (g.nextUserLevel >= 0 && altarLevel < g.nextUserLevel) {
        if (m_btnUpgrade) m_btnUpgrade->setInteractable(false);
        faces(false, false, false);
        IslandUI::setActive(m_objLockPanel.get(), true);
        IslandUI::setText(m_textLock.get(), StringHelper::get(eString::NeedAltarLevel, g.nextUserLevel));
        if (m_bg) m_bg->setColor(m_colorLockBg);
        return;
    }
    IslandUI::setActive(m_objLockPanel.get(), false);
    auto* items = db<UserItemDB>(eDB::Item);
    const bool online = engine::platform::Reachability::status() != engine::platform::NetworkReachability::NotReachable;
    const int adsMax = tables()->getCommonIntValue(eCommon::AdsUpgradeMaxLevel);
    // An advert is offered when the device is online, the gold held is below the price, and the
    // level is even and within the limit. With a limit of 10, a player holding 300 gold against a
    // price of 500 gets the offer at level 4, but not at level 5 or 12.
    const bool ads = online && g.level <= adsMax && g.level % 2 == 0 && items &&
                     items->getCount(UserItemDB::GoldItemId) < price;
    if (ads) {
        faces(false, false, true);
    } else {
        if (m_btnUpgrade) m_btnUpgrade->setInteractable(true);
        faces(true, false, false);
    }
}

void UIUpgradeLayoutGroupItem::onUpgrade() {
    const Gear g = gearOf(m_type);
    if (g.tableId <= 0 || g.isMax) return;
    // The sound and the effect need a paid upgrade, while the badges are applied even if the
    // payment fails.
    if (upgradeGear(m_type, g)) showUpgraded();
    applyUpgradeMarkers();
}

void UIUpgradeLayoutGroupItem::onAdsUpgrade() {
    Gear g = gearOf(m_type);
    if (g.tableId <= 0 || g.isMax || !GameAdsManager::instance()) return;
    dropGold(g);
    // What the advert does not pay must be there before the player watches it.
    if (!IslandUI::checkCost(g.costIds, g.costCounts)) return;
    // Copied out for the callback, which has to finish the upgrade even when this row no longer
    // exists.
    const eUpgradeType type = m_type;
    const int fromId = g.tableId;
    GameAdsManager::instance()->showAds(
        eAdsSystem::GearUpgrade, [self = engine::Ref<UIUpgradeLayoutGroupItem>(this), type, fromId](bool watched) {
            // An advert that was not watched to its reward changes nothing.
            if (!watched) return;
            Gear now = gearOf(type);
            // The gear moved on while the advert showed: that level is paid already.
            if (now.tableId != fromId) return;
            // The cost is read anew and stripped of its gold once more. upgradeGear then takes the
            // remaining items, and it can still refuse if they were spent while the advert was
            // showing.
            dropGold(now);
            if (!upgradeGear(type, now)) return;
            FirebaseAnalytics::logEvent("EventAds", "AdsReward", std::string("AdsUpgrade_") + gearName(type));
            // The window may have closed meanwhile; the upgrade stands.
            if (self) self->showUpgraded();
            applyUpgradeMarkers();
        });
}

void UIUpgradeLayoutGroupItem::showUpgraded() {
    // Refreshes the whole list and not just this row, since the gold spent here may leave another
    // row short and bring up its advert button.
    if (auto* list = parentList()) list->refresh();
    IslandUI::playSound(eResource::SeUpgrade);
    if (auto* effect = m_objUpgradeEffect.get()) {
        // Switching off first restarts an effect still active from the previous upgrade. Switching
        // on alone would not change its state.
        effect->setActive(false);
        effect->setActive(true);
    }
}

void UIUpgradeLayoutGroupItem::onTip() {
    engine::Entity* bubble = m_objTipBubble.get();
    if (!bubble) return;
    using engine::tween::Ease;
    // Stops a tween still under way, so that two of them do not drive the same scale.
    engine::tween::Tweens::kill(bubble->transform());
    // The bubble counts as open until its closing tween completes, so a tap during the closing
    // starts it over from full size.
    if (bubble->activeSelf()) {
        if (m_imgIcon) m_imgIcon->setColor({1, 1, 1, 1});
        bubble->transform()->setLocalScale({1, 1, 1});
        engine::tween::scale(bubble->transform(), {0, 0, 1}, 0.3f)
            ->setEase(Ease::OutQuad)
            ->setUnscaled()
            ->onComplete([r = engine::Ref<engine::Entity>(bubble)] {
                // Deactivated at the end of the tween, since doing it sooner would hide the
                // shrinking.
                if (r) r->setActive(false);
            });
    } else {
        if (m_imgIcon) m_imgIcon->setColor({1, 1, 1, 0.5f});
        bubble->setActive(true);
        // The scale is set to zero before the tween so the bubble grows from nothing, even on the
        // first opening, when it still has the template's scale.
        bubble->transform()->setLocalScale({0, 0, 1});
        engine::tween::scale(bubble->transform(), {1, 1, 1}, 0.3f)->setEase(Ease::OutQuad)->setUnscaled();
    }
}

void UIFishingUpgradeWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiUpgradeLayoutGroup), "m_uiUpgradeLayoutGroup is null");
}

void UIFishingUpgradeWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // Building the rows registers their tutorial tags, so the list has to come before the tutorial
    // is started.
    if (m_uiUpgradeLayoutGroup) m_uiUpgradeLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    TutorialManager::instance()->runTutorial(static_cast<int>(eTutorial::UpgradeStart), false);
}

void UIFishingUpgradeWindow::Dispose(bool disposing) {
    // The list is disposed of ahead of the window's own teardown.
    if (m_uiUpgradeLayoutGroup) m_uiUpgradeLayoutGroup->Dispose();
    UIGameWindow::Dispose(disposing);
}
