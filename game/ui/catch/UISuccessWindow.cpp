/*
 * Records a catch on opening, then lets the player settle it once, by keeping the fish or by using
 * it as bait. Experience is paid when the button is pressed; the rest (hold, bait grade, advert,
 * respawn) waits for the close callback. m_tableId carries the fish through all steps, and a value
 * of 0 blocks both choices. The close callbacks release the hooked fish by message, so whatever
 * depends on that fish has to be read before the message is sent.
 */
#include "game/ui/catch/UISuccessWindow.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eAdsSystem.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eQuestType.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eStringGrade.h"
#include "game/data/keys/eTable.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/rules/BonusHelper.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/helper/ExtensionHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgPopDisappearEffect.h"
#include "game/flow/msg/MsgRespawnHangedFish.h"
#include "game/flow/msg/MsgSetActiveHookEffect.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/catch/UIBaitTipWindow.h"
#include "game/ui/fish/FishPicture.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/fish/Fish.h"
#include "game/world/rig/FishHook.h"
#include "services/ads/GameAdsManager.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

// The type given must be the one stored under the key. Callers test the result for null before
// using it.
template <class DB>
DB* db(eDB key) {
    return DBHelper::getDB<DB>(key);
}


}  // namespace

// Writes the bonus alone to the out parameter and returns the sum: a bonus of 3 on 10 gives 13.
// The label and grantExp both go through here, so the figure shown and the one paid agree as long
// as the buff has not changed in between.
int UISuccessWindow::catchExp(int exp, int& bonus) {
    auto* buffs = db<UserBuffDB>(eDB::Buff);
    const float b = buffs ? buffs->getBuffValue(eBuffType::ExpUp) : 0.f;
    bonus = static_cast<int>(BonusHelper::bonus(exp, b));
    return exp + bonus;
}

// The bonus part is set at 0.73 of the label's own font size: a total of 120 with a bonus of 20 at
// size 40 reads "120 (+20)", the bracket at size 29.
std::string UISuccessWindow::bonusText(int total, int bonus, int fontSize) {
    if (bonus <= 0) return ExtensionHelper::intComma(total);
    // Halves go to the even number.
    const int size = static_cast<int>(std::lrint(0.73 * fontSize));
    const std::string plus = StringHelper::getRichSizeText(
        size, StringHelper::getRichColorText("FFFF00", "(+" + ExtensionHelper::intComma(bonus) + ")"));
    return ExtensionHelper::intComma(total) + " " + plus;
}

void UISuccessWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_fishLayoutGroupItem), "m_fishLayoutGroupItem is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_textPrice), "m_textPrice is null");
    TLib::Console::assertion(static_cast<bool>(m_textExpCount), "m_textExpCount is null");
    TLib::Console::assertion(static_cast<bool>(m_objTipButton), "m_objTipButton is null");
    TLib::Console::assertion(static_cast<bool>(m_rectCarryButton), "m_rectCarryButton is null");
    TLib::Console::assertion(static_cast<bool>(m_rectUseBaitButton), "m_rectUseBaitButton is null");
}

void UISuccessWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UISuccessWindowCreateData>(createData);
    m_tableId = data ? data->tableId : 0;
    // Opens the choice again for a new catch when the same window is initialized twice.
    m_choiceMade = false;

    auto* tutorial = db<UserTutorialDB>(eDB::Tutorial);
    // Using the fish as bait is offered once the Carry tutorial is completed; a missing tutorial
    // database counts as not completed.
    const bool baitOffered = tutorial && tutorial->isCompleted(static_cast<int>(eTutorial::Carry));
    if (m_rectUseBaitButton) m_rectUseBaitButton->entity()->setActive(baitOffered);
    if (m_rectCarryButton) {
        // Alone, the keep button sits in the middle; with both it goes back to its own place.
        if (!m_carryButtonXKnown) {
            // Read a single time: a later initialize may find the button already moved to 0 and
            // would take the centre for its own place.
            m_carryButtonX = m_rectCarryButton->anchoredPosition().x;
            m_carryButtonXKnown = true;
        }
        const engine::Vector2 p = m_rectCarryButton->anchoredPosition();
        m_rectCarryButton->setAnchoredPosition({baitOffered ? m_carryButtonX : 0.f, p.y});
    }

    const FishRow* row = FishPicture::row(m_tableId);
    if (!row) {
        // Nothing to keep or use: record nothing and let the window go, and the hooked fish with it.
        TLib::Console::error("Unmatched table Id : {0}", m_tableId);
        // With the id at 0, onCarray and onUseBait both return at their first test, so nothing is
        // paid while the window goes away.
        m_tableId = 0;
        startRoutine(coCloseUnknown());
        return;
    }
    // From here on the catch counts, whichever button is pressed later. The catalogue entry and
    // the two quest steps below are added on each call, so initialize must run once per catch.
    if (auto* catalog = db<UserCatalogDB>(eDB::Catalog)) catalog->addFish(m_tableId);
    if (m_textName) TextExtension::setText(m_textName.get(), StringHelper::get(row->nameId));
    if (m_textPrice) TextExtension::setText(m_textPrice.get(), ExtensionHelper::intComma(row->price));
    int bonus = 0;
    const int total = catchExp(row->exp, bonus);
    if (m_textExpCount)
        TextExtension::setText(m_textExpCount.get(), bonusText(total, bonus, m_textExpCount->fontSize()));
    if (m_objTipButton) m_objTipButton->setActive(true);
    if (m_fishLayoutGroupItem) {
        auto cell = std::make_shared<UIFishLayoutGroupItemCreateData>();
        cell->tableId = m_tableId;
        m_fishLayoutGroupItem->initialize(cell);
    }
    QuestHelper::increaseQuestsValue(eQuestType::GetFish, 1, 0);
    QuestHelper::increaseQuestsValue(eQuestType::GetFishByType, 1, static_cast<int>(row->fishGradeType));
}

// Waits one frame so that initialize has returned before the window closes, then sends the same
// respawn and effect messages as the normal endings, without experience, hold or advert.
engine::Routine UISuccessWindow::coCloseUnknown() {
    co_await engine::nextFrame();
    onClose(
        [] {
            GameMsgManager::send<MsgRespawnHangedFish>();
            GameMsgManager::send<MsgPopDisappearEffect>(true);
        },
        0.f);
}

void UISuccessWindow::onOpenEventDone() {
    UIGameWindow::onOpenEventDone();
    // Started after the base has handled the open event. Completing this tutorial is what makes
    // initialize offer the bait button on later catches.
    TutorialManager::instance()->runTutorial(static_cast<int>(eTutorial::Carry), false);
}

void UISuccessWindow::grantExp() {
    const FishRow* row = FishPicture::row(m_tableId);
    auto* altar = db<UserAltarDB>(eDB::Altar);
    if (!row || !altar) return;
    int bonus = 0;
    const int exp = catchExp(row->exp, bonus);
    // Taken before increaseExp, because the level-up is found by comparison: 4 before and 5 after
    // sets the flag, and a rise of several levels sets it once.
    const int level = altar->level();
    altar->increaseExp(exp);
    if (altar->level() > level)
        if (auto* play = db<UserPlayDB>(eDB::Play)) play->setCanOpenLevelUpWindow(true);
}

void UISuccessWindow::onCarray() {
    // One choice per catch: a second press during the close would pay twice.
    if (m_tableId <= 0 || m_choiceMade) return;
    m_choiceMade = true;
    grantExp();
    // The status panel shows the experience coming in.
    if (MsgTargets::playSceneByName())
        if (UIPlayWindow* play = MsgTargets::playWindow())
            if (UIPlayInfo* info = play->m_uiPlayTop ? play->m_uiPlayTop->uiPlayInfo() : nullptr)
                info->playExpEffect(0, 0, 0, 0.5f);
    // The experience is already paid here; the fish goes into the hold from the callback, which
    // tests the reference in case the window has been destroyed.
    onClose([r = engine::Ref<UISuccessWindow>(this)] {
        if (r) r->onCloseCallbackByCarry();
    }, 0.f);
}

void UISuccessWindow::onUseBait() {
    if (m_tableId <= 0 || m_choiceMade) return;
    const FishRow* row = FishPicture::row(m_tableId);
    // Rows of another type cannot become bait. The test stands before m_choiceMade is set, so a
    // refused press leaves the keep button working.
    if (!row || row->fishType != eFishType::Fish) return;
    m_choiceMade = true;
    grantExp();
    onClose([r = engine::Ref<UISuccessWindow>(this)] {
        if (r) r->onCloseCallbackByUseBait();
    }, 0.f);
}

void UISuccessWindow::onOpenBaitTipWindow() {
    auto data = std::make_shared<UIBaitTipWindowCreateData>();
    data->fishTableId = m_tableId;
    WindowHelper::openBaitTipWindow(data);
}

void UISuccessWindow::showAds() {
    auto* play = db<UserPlayDB>(eDB::Play);
    const int count = play ? play->fishingSuccessCount() : 0;
    // Zero is excluded because 0 % 12 is also 0. With kAdsEvery at 12 the advert comes at counts
    // 12, 24, 36; a missing database counts as 0 and shows none.
    if (count > 0 && count % kAdsEvery == 0)
        GameAdsManager::instance()->showAds(eAdsSystem::FishingSuccess, [](bool) {});
}

void UISuccessWindow::onCloseCallbackByCarry() {
    showAds();
    GameMsgManager::send<MsgRespawnHangedFish>();
    if (auto* carry = db<UserCarryDB>(eDB::Carry)) carry->addFish(m_tableId);
    auto* equipment = db<UserEquipmentDB>(eDB::Equipment);
    // An equipped GradeBait keeps the current bait size. Otherwise the size is reset, and the hook
    // effect is switched on again if HideBait is equipped.
    if (!equipment || !equipment->isEquipped(eEquipmentType::GradeBait)) {
        if (auto* status = db<UserStatusDB>(eDB::Status)) status->resetBaitSize();
        if (equipment && equipment->isEquipped(eEquipmentType::HideBait))
            GameMsgManager::send<MsgSetActiveHookEffect>(eEquipmentType::HideBait, true);
    }
    GameMsgManager::send<MsgPopDisappearEffect>(true);
}

// Takes the new bait grade from the fish still on the hook rather than from m_tableId. If no
// hooked fish or row is found, the stored grade stays as it was, but the quest step, the messages
// and the toast still happen.
void UISuccessWindow::onCloseCallbackByUseBait() {
    showAds();
    QuestHelper::increaseQuestsValue(eQuestType::BiteChange, 1, 0);
    auto* equipment = db<UserEquipmentDB>(eDB::Equipment);
    // GradeBait comes off before the new grade is stored.
    if (equipment) equipment->unequip(eEquipmentType::GradeBait);
    FishHook* hook = MsgTargets::hook(MsgTargets::playSceneByName());
    // Has to be read before MsgRespawnHangedFish below lets the fish go.
    Fish* fish = hook ? hook->hangedFish() : nullptr;
    const FishRow* hooked = fish ? FishPicture::row(fish->m_tableId) : nullptr;
    eFishGradeType grade{};
    if (hooked) {
        grade = nextBaitGrade(hooked->fishGradeType);
        // The status database saves a changed grade: a grade paid for with a fish survives a restart.
        if (auto* status = db<UserStatusDB>(eDB::Status)) status->setCurBaitSize(grade);
        if (equipment && equipment->isEquipped(eEquipmentType::HideBait))
            GameMsgManager::send<MsgSetActiveHookEffect>(eEquipmentType::HideBait, true);
        // The grade is logged as its number, so a grade with the value 2 is sent as "Grade_2".
        FirebaseAnalytics::logEvent("EventBaitChange", "ChangeFishGrade",
                                    "Grade_" + std::to_string(static_cast<int>(grade)));
        TLib::Console::trace(std::string("Bait Size : ") + fishGradeName(grade));
    }
    GameMsgManager::send<MsgRespawnHangedFish>();
    GameMsgManager::send<MsgPopDisappearEffect>(true);
    // The toast names the grade the database now holds, which may be an older one if nothing was
    // hooked; the local grade serves when there is no database.
    auto* status = db<UserStatusDB>(eDB::Status);
    const int shown = status ? static_cast<int>(status->curBaitSize()) : static_cast<int>(grade);
    WindowHelper::openToastWindow(StringHelper::get(eString::SuccessUpgradeBaitGrade, eStringGrade::get(shown)));
}
