// The success window through the real canvas, opened the way the
// reeling-end state opens it: what keeping and using as bait grant and
// change, the advert every twelfth catch, and the window of a fish the
// tables do not know.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/testing/TapRecord.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserDailyQuestDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/tables/BuffTypeTable.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/fish/UIFishLayoutGroupItem.h"
#include "game/ui/window/UIToastWindow.h"
#include "services/ads/GameAdsManager.h"
#include "tests/support/TutorialTaps.h"
#include "tests/game/ui/catch/CatchFixture.h"

using catchtest::CatchFixture;
using catchtest::db;
using gametest::RowPatch;

namespace {

constexpr int kFish = 1;  // a Large fish (grade 2) of type Fish
constexpr int kGoldFood = 4001;  // its buff is patched into the experience buff

std::vector<int> holdIds() {
    std::vector<int> ids;
    for (const auto& item : db<UserCarryDB>(eDB::Carry)->carries()) ids.push_back(item->fishId);
    return ids;
}

}  // namespace

TEST(SuccessWindow, KeepThenUseAsBaitEachGrantTheBuffedExperienceAndRecordTheCatch) {
    CatchFixture f;
    ASSERT_NE(f.hook, nullptr);
    f.completeCarryTutorial();
    RowPatch<FishRow> fish(eTable::Fish, kFish);
    fish->exp = 10;
    fish->price = 1234;
    fish->fishGradeType = eFishGradeType::Big;  // the fixture's daily quest counts catches of grade 3
    RowPatch<BuffTypeRow> buff(eTable::BuffType, 1);
    buff->buffType = eBuffType::ExpUp;
    buff->buffValue = 0.25f;
    db<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, kGoldFood);
    ASSERT_FLOAT_EQ(db<UserBuffDB>(eDB::Buff)->getBuffValue(eBuffType::ExpUp), 0.25f);
    auto* status = db<UserStatusDB>(eDB::Status);
    status->setCurBaitSize(eFishGradeType::Huge);
    auto* altar = db<UserAltarDB>(eDB::Altar);
    auto* daily = db<UserDailyQuestDB>(eDB::DailyQuest);
    const int questBefore = daily->getQuestValue(2);
    ASSERT_FALSE(db<UserCatalogDB>(eDB::Catalog)->containFish(kFish));

    UISuccessWindow* w = f.land(kFish);
    ASSERT_NE(w, nullptr);
    // Opening records the catch, before any choice.
    EXPECT_TRUE(db<UserCatalogDB>(eDB::Catalog)->containFish(kFish));
    EXPECT_EQ(daily->getQuestValue(2), questBefore + 1);
    EXPECT_EQ(w->m_textName->text(), StringHelper::get(540001));
    EXPECT_EQ(w->m_textPrice->text(), "1,234");
    // 10 + ceil(2.5): 13, with the bonus small (0.73 x 36 = 26.28 -> 26) and yellow.
    EXPECT_EQ(w->m_textExpCount->text(), "13 <size=26><color=#FFFF00>(+3)</color></size>");
    EXPECT_EQ(w->m_fishLayoutGroupItem->tableId(), kFish);
    EXPECT_TRUE(w->m_objTipButton->activeSelf());
    EXPECT_TRUE(w->m_rectUseBaitButton->entity()->activeSelf());
    EXPECT_TRUE(holdIds().empty());

    gametest::SaveWrites statusSaves("Status");
    ASSERT_TRUE(f.tapSuccess("CarryButton"));
    EXPECT_FALSE(f.successOpen());
    EXPECT_EQ(holdIds(), std::vector<int>{kFish});
    // Level 1 needs 10: the 13 level the altar up with 3 left over.
    EXPECT_EQ(altar->level(), 2);
    EXPECT_EQ(altar->exp(), 3);
    EXPECT_TRUE(db<UserPlayDB>(eDB::Play)->canOpenLevelUpWindow());
    // No grade bait is equipped: the bait grade goes back to Small, and is saved.
    EXPECT_EQ(status->curBaitSize(), eFishGradeType::Small);
    EXPECT_GE(statusSaves.count(), 1u);
    // The hook let the fish go, hidden until its respawn.
    EXPECT_EQ(f.hook->hangedFish(), nullptr);
    ASSERT_TRUE(f.lastFish);
    EXPECT_FALSE(f.lastFish->entity()->activeSelf());

    // The second catch of the same fish, used as bait.
    db<UserPlayDB>(eDB::Play)->setCanOpenLevelUpWindow(false);
    f.taps.clear();
    w = f.land(kFish);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(daily->getQuestValue(2), questBefore + 2);
    ASSERT_TRUE(f.tapSuccess("UseBaitButton"));
    EXPECT_FALSE(f.successOpen());
    EXPECT_EQ(holdIds(), std::vector<int>{kFish}) << "a fish used as bait is not kept";
    EXPECT_EQ(altar->level(), 2);
    EXPECT_EQ(altar->exp(), 16);
    EXPECT_FALSE(db<UserPlayDB>(eDB::Play)->canOpenLevelUpWindow());
    // One above the catch's grade, saved at once: a grade paid for with a fish survives a killed process.
    EXPECT_EQ(status->curBaitSize(), eFishGradeType::Huge);
    EXPECT_EQ(gametest::savedJson("Status").value("curBaitSize", 0), 4);
    EXPECT_FALSE(f.lastFish->entity()->activeSelf());
    EXPECT_EQ(f.hook->hangedFish(), nullptr);
    auto* toast = f.window<UIToastWindow>(eWindow::ToastWindow);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->m_desc->text(), StringHelper::get(eString::SuccessUpgradeBaitGrade, std::string("★★★★")));
    bool logged = false;
    for (const auto& e : f.taps.events)
        logged |= e.name == "EventBaitChange" && e.parameterName == "ChangeFishGrade" && e.parameterValue == "Grade_4";
    EXPECT_TRUE(logged);
}

TEST(SuccessWindow, UseAsBaitRaisesTheGradeOneAboveTheCatchAndTheTopGradeStays) {
    struct Row {
        eFishGradeType catchGrade;
        eFishGradeType bait;
    };
    for (const Row& row : {Row{eFishGradeType::Small, eFishGradeType::Large}, Row{eFishGradeType::Huge, eFishGradeType::BigHuge},
                           Row{eFishGradeType::BigHuge, eFishGradeType::BigHuge}}) {
        SCOPED_TRACE(static_cast<int>(row.catchGrade));
        CatchFixture f;
        f.completeCarryTutorial();
        RowPatch<FishRow> fish(eTable::Fish, kFish);
        fish->fishGradeType = row.catchGrade;
        ASSERT_NE(f.land(kFish), nullptr);
        ASSERT_TRUE(f.tapSuccess("UseBaitButton"));
        EXPECT_EQ(db<UserStatusDB>(eDB::Status)->curBaitSize(), row.bait);
    }
}

TEST(SuccessWindow, KeepingWithAGradeBaitEquippedLeavesTheBaitGrade) {
    CatchFixture f;
    auto* equipment = db<UserEquipmentDB>(eDB::Equipment);
    auto* status = db<UserStatusDB>(eDB::Status);
    // A grade bait of the Big grade (the rows the message tests add too).
    const int gradeBait = 93001;
    gametest::addRowsOnce<EquipmentItemTable>(eTable::EquipmentItem, gradeBait, R"([
        {"id": 93001, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
         "equipmentType": 3, "abilityValue": 3.7, "itemGradeType": 1},
        {"id": 93002, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
         "equipmentType": 2, "abilityValue": 0, "itemGradeType": 1}])");
    db<UserItemDB>(eDB::Item)->setCount(gradeBait, 5);
    equipment->equip(eEquipmentType::GradeBait, gradeBait);
    ASSERT_TRUE(equipment->isEquipped(eEquipmentType::GradeBait));
    status->setCurBaitSize(eFishGradeType::Big);
    ASSERT_NE(f.land(kFish), nullptr);
    ASSERT_TRUE(gametest::tapThroughTutorials(f.h));  // the hold tutorial over the first catch
    ASSERT_TRUE(f.tapSuccess("CarryButton"));
    EXPECT_EQ(status->curBaitSize(), eFishGradeType::Big);
    EXPECT_EQ(holdIds(), std::vector<int>{kFish});
}

TEST(SuccessWindow, BeforeTheKeepTutorialOnlyKeepIsOfferedCentredAndADecoCannotBeBait) {
    CatchFixture f;
    UISuccessWindow* w = f.land(kFish);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->m_rectUseBaitButton->entity()->activeSelf());
    EXPECT_FLOAT_EQ(w->m_rectCarryButton->anchoredPosition().x, 0.f);
    ASSERT_TRUE(gametest::tapThroughTutorials(f.h));  // the hold tutorial over the window
    ASSERT_TRUE(f.tapSuccess("CarryButton"));

    f.completeCarryTutorial();
    const int deco = 4;  // active, of type Deco
    const int expBefore = db<UserAltarDB>(eDB::Altar)->exp();
    w = f.land(deco);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->m_rectUseBaitButton->entity()->activeSelf());
    EXPECT_GT(w->m_rectCarryButton->anchoredPosition().x, 0.f);
    f.tapSuccess("UseBaitButton");
    EXPECT_TRUE(f.successOpen());
    EXPECT_EQ(db<UserAltarDB>(eDB::Altar)->exp(), expBefore);
    ASSERT_TRUE(f.tapSuccess("CarryButton"));
    EXPECT_FALSE(f.successOpen());
}

TEST(SuccessWindow, EveryTwelfthLandedFishAsksForTheAdvertWhicheverTheChoice) {
    CatchFixture f;
    f.completeCarryTutorial();
    engine::testing::TapRecord<eAdsSystem> asked{GameAdsManager::requested()};
    for (int n = 1; n <= 36; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(f.land(kFish), nullptr);
        asked.clear();
        ASSERT_TRUE(f.tapSuccess(n % 2 ? "CarryButton" : "UseBaitButton"));
        const bool expected = n % 12 == 0;
        EXPECT_EQ(asked.countIf([](eAdsSystem p) { return p == eAdsSystem::FishingSuccess; }), expected ? 1u : 0u);
        // Keep the hold from filling: only the advert is looked at here.
        db<UserCarryDB>(eDB::Carry)->removeAllFish();
    }
}

TEST(SuccessWindow, AFishTheTablesDoNotKnowClosesWithALogAndRecordsNothing) {
    for (int tableId : {0, -3, 999}) {
        SCOPED_TRACE(tableId);
        CatchFixture f;
        f.completeCarryTutorial();
        engine::testing::LogCapture log;
        const auto catalogBefore = db<UserCatalogDB>(eDB::Catalog)->fishIds();
        f.land(tableId);
        f.seconds(0.5f);
        EXPECT_TRUE(log.contains("Unmatched table Id : " + std::to_string(tableId)));
        EXPECT_FALSE(f.successOpen());
        EXPECT_EQ(db<UserCatalogDB>(eDB::Catalog)->fishIds(), catalogBefore);
        EXPECT_TRUE(holdIds().empty());
        // The hook does not keep a fish nobody can take off it.
        EXPECT_EQ(f.hook->hangedFish(), nullptr);
    }
}

// Keeping a catch lights the level badge's glow on the play window's status
// panel (up and back down) and restarts its sparkle; using it as bait does not.
TEST(SuccessWindow, KeepingGlowsTheStatusPanelUsingAsBaitDoesNot) {
    CatchFixture f;
    ASSERT_NE(f.hook, nullptr);
    f.completeCarryTutorial();
    UIPlayInfo* info = f.playWindow->m_uiPlayTop->uiPlayInfo();
    ASSERT_NE(info, nullptr);
    engine::ui::CanvasGroup* glow = info->m_cgAddtiveIcon.get();
    engine::Entity* sparkle = info->m_objParticle.get();
    ASSERT_TRUE(glow && sparkle);
    // The brightest the glow gets over that many seconds of frames.
    auto brightest = [&](float seconds) {
        float most = glow->alpha();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            f.h.runFrame();
            most = std::max(most, glow->alpha());
        }
        return most;
    };

    ASSERT_NE(f.land(kFish), nullptr);
    ASSERT_TRUE(f.h.tap("RootCanvas/UISuccessWindow/Panel/UseBaitButton"));
    EXPECT_EQ(brightest(1.5f), 0.f);
    EXPECT_FALSE(sparkle->activeSelf());

    ASSERT_NE(f.land(kFish), nullptr);
    ASSERT_TRUE(f.h.tap("RootCanvas/UISuccessWindow/Panel/CarryButton"));
    EXPECT_GT(brightest(1.5f), 0.9f);
    EXPECT_FALSE(f.successOpen());
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_NEAR(glow->alpha(), 0.f, 0.01f) << "back down once the glow has run";
}
