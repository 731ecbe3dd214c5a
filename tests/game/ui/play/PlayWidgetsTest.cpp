// The HUD's smaller parts: the depth read-out's units, the area banner and
// the windows that hide it, the bottom bar's buttons without a boat, on the
// island and for the one-time pre-order reward, and the experience text.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserInfoDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eLanguage.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/AltarTable.h"
#include "game/data/tables/PreOrderRewardTable.h"
#include "game/flow/scene/UIPlayScene.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/play/UIAreaTitle.h"
#include "tests/game/ui/play/HudPaths.h"

using namespace hudtest;

namespace {
struct LanguageScope {
    eLanguage saved;
    explicit LanguageScope(eLanguage l) : saved(GameSettings::instance()->app().language) {
        GameSettings::instance()->app().language = l;
    }
    ~LanguageScope() { GameSettings::instance()->app().language = saved; }
};
}  // namespace

TEST(WaterDepth, WholeUnitsInYardsForEnglishAndMetresOtherwise) {
    gametest::PlayFixture s{kSea};
    ASSERT_NE(s.player, nullptr);
    ASSERT_TRUE(s.toSea());
    UIWaterDepth* depth = s.hudWindow()->m_uiWaterDepth.get();
    struct Case {
        eLanguage language;
        float depth;
        const char* shown;
    };
    for (const Case c : {Case{eLanguage::Kr, 12.9f, "12m"}, Case{eLanguage::En, 12.9f, "12y"},
                         Case{eLanguage::De, 0.f, "0m"}, Case{eLanguage::En, 0.4f, "0y"},
                         Case{eLanguage::Jp, 130.99f, "130m"}}) {
        LanguageScope language(c.language);
        depth->setDepth(c.depth);
        EXPECT_EQ(depth->m_textWaterDepth->text(), c.shown) << c.depth;
    }
}

TEST(AreaTitle, NamesTheAreaEndsByItselfAndAWindowOverTheScreenHidesIt) {
    gametest::PlayFixture s{kSea};
    ASSERT_NE(s.player, nullptr);
    // The play scene's own UI root with its banner, as the scene builder makes it.
    engine::Entity* canvas = engine::World::instance().findByPath("RootCanvas");
    engine::Entity* banner = engine::instantiate(UIAreaTitle::kPath, canvas);
    ASSERT_NE(banner, nullptr);
    banner->setActive(false);
    auto* ui = s.scene->entity()->createChild("PlayUI")->addComponent<UIPlayScene>();
    ui->m_uiAreaTitle = banner->getComponent<UIAreaTitle>();
    s.scene->m_ui = ui;

    s.toLand();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(ui->m_uiAreaTitle->m_text->text(), LocalManager::instance()->getText(10501));
    s.seconds(UIAreaTitle::kInTime + UIAreaTitle::kHoldTime + UIAreaTitle::kOutTime + 0.1f);
    EXPECT_FALSE(banner->activeSelf());  // its animation's end hid it

    ui->m_uiAreaTitle->run(eAreaType::FishFarm);
    EXPECT_EQ(ui->m_uiAreaTitle->m_text->text(), LocalManager::instance()->getText(2179));
    // The play window, a main window, leaves it; the shop over the screen hides it.
    s.toLand();
    EXPECT_TRUE(banner->activeSelf());
    ASSERT_NE(WindowHelper::openShopWindow(nullptr), nullptr);
    EXPECT_FALSE(banner->activeSelf());

    GameUIManager::instance()->Dispose();
    ASSERT_TRUE(s.toSea());
    const MapRow* row = GameTableManager::instance()->findRow<MapRow>(eTable::Map, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ui->m_uiAreaTitle->m_text->text(), LocalManager::instance()->getText(row->mapNameId));
}

TEST(PlayBottom, ButtonsWithoutABoatOnTheIslandAndThePreOrderRewardOnce) {
    gametest::PlayFixture s{kSeaNoBoat};
    ASSERT_NE(s.player, nullptr);
    s.toLand();
    // The go button without a boat: the need-a-boat toast, and no move.
    ASSERT_TRUE(s.h.tap(hud("Bottom/GoButton")));
    s.h.runFrames(2);
    auto* toast = GameUIManager::instance()->getLastWindow<UIToastWindow>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->m_desc->text(), LocalManager::instance()->getText(40113));
    EXPECT_EQ(GameUIManager::instance()->getWindowByPath<UIGameWindow>(eWindow::MessageWindow), nullptr);
    s.seconds(1.5f);
    // The hold button does nothing without a boat.
    ASSERT_TRUE(s.h.tap(hud("Bottom/OtherButtons/CarryButton")));
    s.h.runFrames(2);
    EXPECT_EQ(GameUIManager::instance()->getWindowByPath<UIGameWindow>(eWindow::CarryWindow), nullptr);
    // The land button is not on the island: a tap where it sits at sea leaves the player on the island.
    EXPECT_FALSE(s.shows(hud("Bottom/LandButton")));
    EXPECT_FALSE(s.takesTouch(hud("Bottom/LandButton")));
    ASSERT_TRUE(s.h.tap(hud("Bottom/LandButton")));
    s.h.runFrames(2);
    EXPECT_EQ(s.scene->getCurStateCase(), PE::Land);

    const PreOrderRewardRow* reward =
        GameTableManager::instance()->findRow<PreOrderRewardRow>(eTable::PreOrderReward, 1);
    ASSERT_NE(reward, nullptr);
    ASSERT_FALSE(reward->itemLinkIds.empty());
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    const int item = reward->itemLinkIds[0];
    const int before = items->getCount(item);
    ASSERT_TRUE(s.h.tap(hud("Bottom/PreOrderRewardButton")));
    s.h.runFrames(2);
    EXPECT_EQ(items->getCount(item), before + reward->counts[0]);
    EXPECT_TRUE(DBHelper::getDB<UserInfoDB>(eDB::Info)->isGetPreOrderReward());
    EXPECT_FALSE(s.shows(hud("Bottom/PreOrderRewardButton")));
    // Rebuilt, the bar keeps it hidden; a tap where it sat gives nothing more.
    s.seconds(3.5f);
    s.toLand();
    EXPECT_FALSE(s.shows(hud("Bottom/PreOrderRewardButton")));
    EXPECT_FALSE(s.takesTouch(hud("Bottom/PreOrderRewardButton")));
    ASSERT_TRUE(s.h.tap(hud("Bottom/PreOrderRewardButton")));
    s.h.runFrames(2);
    EXPECT_EQ(items->getCount(item), before + reward->counts[0]);
}

TEST(PlayInfo, ExperienceAgainstTheLevelsNeedAndMaxAtTheTop) {
    gametest::PlayFixture s{kSea};
    ASSERT_NE(s.player, nullptr);
    s.toLand();
    UIPlayInfo* info = s.hudWindow()->m_uiPlayTop->m_uiPlayInfo.get();
    auto* altar = DBHelper::getDB<UserAltarDB>(eDB::Altar);
    const AltarRow* row = GameTableManager::instance()->findRow<AltarRow>(eTable::Altar, altar->altarId());
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->needExp, 1);
    altar->setExp(row->needExp / 2);
    info->refreshStatus();
    EXPECT_EQ(info->m_textLevel->text(), std::to_string(altar->level()));
    EXPECT_EQ(info->m_textExp->text(),
              "(" + std::to_string(row->needExp / 2) + " / " + std::to_string(row->needExp) + ")");
    EXPECT_FLOAT_EQ(info->m_imgExpGauge->fillAmount(),
                    static_cast<float>(row->needExp / 2) / static_cast<float>(row->needExp));
    int guard = 0;
    while (!altar->isMaxLevel() && guard++ < 500) altar->increaseLevel();
    ASSERT_TRUE(altar->isMaxLevel());
    info->refreshStatus();
    EXPECT_EQ(info->m_textExp->text(), LocalManager::instance()->getText(2104));
    EXPECT_EQ(info->m_imgExpGauge->fillAmount(), 0.f);
}
