/*
 * Runs the option window's behaviour: its two lists, its sound and vibration switches, its links
 * and the cloud save and load. The switches, the language choice and the row highlight all go
 * through one shared UserSettingDB, and updateImage redraws the switches from it rather than from
 * the button pressed. The lists build one create-data object per table row, and each item looks
 * its own row up again by id. Cloud work is a chain of callbacks: network check, question, wait
 * screen, then the social manager's answer. A load ends by entering the LoadData scene, while a
 * language change reloads the play scene.
 */
#include "game/ui/option/UIOptionWindow.h"

#include <cstdio>

#include "engine/Application.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/time/DateTime.h"
#include "framework/core/console/Console.h"
#include "framework/ui/LoadingItem.h"
#include "framework/ui/UILoadingCreateData.h"
#include "game/data/db/UserSettingDB.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/save/DBHelper.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/LanguageTable.h"
#include "game/data/tables/MusicTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/DebugSettings.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgYesNoMessageWindow.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/SceneHelper.h"
#include "game/flow/scene/UILoadingScreens.h"
#include "game/ui/base/WindowHelper.h"
#include "services/social/GameSocialManager.h"

namespace {

// Callers test the result for null before using it, so a screen without a setting database still
// opens, with its switch images left untouched.
UserSettingDB* settings() { return DBHelper::getDB<UserSettingDB>(eDB::Setting); }

// Only NotReachable counts as offline; every other status lets the cloud request go ahead, and its
// failure is then reported through eSocialResult.
bool online() {
    return engine::platform::Reachability::status() != engine::platform::NetworkReachability::NotReachable;
}

void toast(int stringId) { WindowHelper::openToastWindow(StringHelper::get(stringId), nullptr, 1.f); }

// Exactly one half gets the lit colour and the other the dim one, and both halves share the same
// two colours. With active false, on becomes dim and off becomes lit. Either image may be null and
// is then skipped.
void tint(engine::ui::Image* on, engine::ui::Image* off, bool active, engine::Color lit, engine::Color dim) {
    if (on) on->setColor(active ? lit : dim);
    if (off) off->setColor(active ? dim : lit);
}

// The Wait screen with one step, which the caller's answer finishes.
UILoadingWait* startWait(std::function<void()> step) {
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    // The step only starts a request and returns, so the screen is closed by forceDone in the
    // answer. A new caller has to call it on every path of its callback, or the wait screen stays
    // up.
    create->allowHide = false;
    create->container->add(std::make_shared<TLib::Loading::LoadingItemAction>(std::move(step)));
    return GameUILoadingManager::instance()->start<UILoadingWait>(eUILoading::Wait, create);
}

}  // namespace

// --- language list -------------------------------------------------------------------

void UILanguageLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    addItems();
}

void UILanguageLayoutGroup::addItems() {
    // Clearing first keeps a second call from listing each language twice.
    clearDatas();
    GameTableManager::instance()->getTable<LanguageTable>(eTable::Language)->forEach([this](int id, const LanguageRow*) {
        auto data = std::make_shared<UILanguageLayoutGroupItemCreateData>();
        data->languageRowId = id;
        addData(data);
    });
    // Comes after the loop, so the group rebuilds its items once from the full list instead of
    // once per row.
    reload();
}

void UILanguageLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_textLanguage), "m_textLanguage is null");
    TLib::Console::assertion(static_cast<bool>(m_imgSelectBg), "m_imgSelectBg is null");
}

// Turns the row id into a label, a language and a highlight. With the wrong kind of create data
// the id falls back to 0; if no row has the id, the item returns early with no label set and
// neither highlight colour applied.
void UILanguageLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UILanguageLayoutGroupItemCreateData>(createData);
    m_languageRowId = data ? data->languageRowId : 0;
    const auto* row = GameTableManager::instance()->findRow<LanguageRow>(eTable::Language, m_languageRowId);
    if (!row) return;
    m_languageType = row->languageType;
    // Each name in its own script: Thai needs its own face.
    if (row->languageType == eLanguage::Th)
        TextExtension::setText(m_textLanguage.get(), StringHelper::get(row->stringLinkId), eLanguage::Th);
    else TextExtension::setText(m_textLanguage.get(), StringHelper::get(row->stringLinkId));
    // The highlight is worked out once, when the item is filled. Choosing another language does
    // not move it between items: the scene reload builds the list again and this comparison then
    // picks the new one.
    if (settings() && settings()->language() == row->languageType) select();
    else unselect();
}

// The answer arrives later, so the language is copied into the callback and the item itself is not
// captured; the callback works even if the list has been rebuilt meanwhile.
void UILanguageLayoutGroupItem::onClick() {
    const eLanguage language = m_languageType;
    GameMsgManager::send<MsgYesNoMessageWindow>(
        StringHelper::get(eString::MsgAskChangeLanguage),
        [language] {
            // Both the stored setting and the running application take the language before the
            // reload, since the rebuilt list compares its rows with the stored one.
            if (auto* s = settings()) s->setLanguage(language);
            if (auto* game = GameSettings::instance()) game->app().setLanguage(language);
            SceneHelper::loadScenePlayReload();
        },
        nullptr, nullptr);
}

void UILanguageLayoutGroupItem::select() {
    if (m_imgSelectBg) m_imgSelectBg->setColor(m_selecteColor);
}

void UILanguageLayoutGroupItem::unselect() {
    if (m_imgSelectBg) m_imgSelectBg->setColor(m_unselecteColor);
}

// --- music list --------------------------------------------------------------------------

void UIMusicLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    addItems();
}

// Works as the language list does: clear, add one data object per MusicTable row carrying only its
// id, then reload once.
void UIMusicLayoutGroup::addItems() {
    clearDatas();
    GameTableManager::instance()->getTable<MusicTable>(eTable::Music)->forEach([this](int id, const MusicRow*) {
        auto data = std::make_shared<UIMusicLayoutGroupItemCreateData>();
        data->musicRowId = id;
        addData(data);
    });
    reload();
}

void UIMusicLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_imgSelectBg), "m_imgSelectBg is null");
}

// Shows the title named by the row's bgmNameId. A missing row leaves the text alone, and no
// highlight is applied here, so the item keeps the background colour its template gave it.
void UIMusicLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIMusicLayoutGroupItemCreateData>(createData);
    m_musicRowId = data ? data->musicRowId : 0;
    if (const auto* row = GameTableManager::instance()->findRow<MusicRow>(eTable::Music, m_musicRowId))
        TextExtension::setText(m_textName.get(), StringHelper::get(row->bgmNameId));
}

void UIMusicLayoutGroupItem::select() {
    if (m_imgSelectBg) m_imgSelectBg->setColor(m_selecteColor);
}

void UIMusicLayoutGroupItem::unselect() {
    if (m_imgSelectBg) m_imgSelectBg->setColor(m_unselecteColor);
}

// --- window --------------------------------------------------------------------------------

void UIOptionWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiOptionSettingPanel), "m_uiOptionSettingPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_uiMusicLayoutGroup), "m_uiMusicLayoutGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_uiLanguageLayoutGroup), "m_uiLanguageLayoutGroup is null");
    TLib::Console::assertion(m_imgBgmOn && m_imgBgmOff && m_imgSEOn && m_imgSEOff && m_imgVibeOn && m_imgVibeOff,
                             "a switch image is null");
    TLib::Console::assertion(static_cast<bool>(m_textVersion), "m_textVersion is null");
    TLib::Console::assertion(static_cast<bool>(m_objVibrationPanel), "m_objVibrationPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_rectSoundPanel), "m_rectSoundPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_objMoreGameButton), "m_objMoreGameButton is null");
    TLib::Console::assertion(static_cast<bool>(m_objDebugMode), "m_objDebugMode is null");
}

// Draws the switches from the stored settings, then fills both lists. The groups get plain create
// data because each reads its rows from its own table.
void UIOptionWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    updateImage();
    if (m_uiLanguageLayoutGroup) m_uiLanguageLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    if (m_uiMusicLayoutGroup) m_uiMusicLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    if (m_textVersion) m_textVersion->setText("ver " + engine::Application::settings().version);
    if (m_objMoreGameButton) m_objMoreGameButton->setActive(true);
    // The vibration row is hidden whenever the window is filled, although its images and handlers
    // remain wired.
    if (m_objVibrationPanel) m_objVibrationPanel->setActive(false);
    if (m_uiOptionTab) {
        // The tab bar is initialized before setTab picks index 0, which the template gives to the
        // settings page.
        m_uiOptionTab->initialize();
        m_uiOptionTab->setTab(0);
    }
    const DebugSettings* debug = DebugSettings::instance();
    // A missing DebugSettings instance counts as debug mode off.
    if (m_objDebugMode) m_objDebugMode->setActive(debug && debug->isDebugMode());
}

// Each switch handler calls this after storing its value, so the images follow what was stored.
// With no database it returns at once and the colours stay as they were.
void UIOptionWindow::updateImage() {
    const UserSettingDB* s = settings();
    if (!s) return;
    tint(m_imgBgmOn.get(), m_imgBgmOff.get(), s->isActiveBgm(), m_soundActiveColor, m_soundDeactiveColor);
    tint(m_imgSEOn.get(), m_imgSEOff.get(), s->isActiveSE(), m_soundActiveColor, m_soundDeactiveColor);
    tint(m_imgVibeOn.get(), m_imgVibeOff.get(), s->isActiveVibration(), m_soundActiveColor, m_soundDeactiveColor);
}

// On and Off are separate buttons that set a fixed value, not a toggle, so pressing the lit half
// again changes nothing. The choice is stored for later and also handed to the sound manager,
// which makes it take effect now.
void UIOptionWindow::onBgmOn() {
    if (auto* s = settings()) s->setIsActiveBgm(true);
    GameSoundManager::instance()->setActiveBgm(true);
    updateImage();
}
void UIOptionWindow::onBgmOff() {
    if (auto* s = settings()) s->setIsActiveBgm(false);
    GameSoundManager::instance()->setActiveBgm(false);
    updateImage();
}
void UIOptionWindow::onSEOn() {
    if (auto* s = settings()) s->setIsActiveSE(true);
    GameSoundManager::instance()->setActiveSE(true);
    updateImage();
}
void UIOptionWindow::onSEOff() {
    if (auto* s = settings()) s->setIsActiveSE(false);
    GameSoundManager::instance()->setActiveSE(false);
    updateImage();
}
// Unlike music and effects, vibration has no manager to inform here: storing the flag is the whole
// change.
void UIOptionWindow::onVibeOn() {
    if (auto* s = settings()) s->setIsActiveVibration(true);
    updateImage();
}
void UIOptionWindow::onVibeOff() {
    if (auto* s = settings()) s->setIsActiveVibration(false);
    updateImage();
}

void UIOptionWindow::onPrivacy() {
    if (auto* game = GameSettings::instance()) engine::platform::UrlOpener::current().open(game->app().privacyUrl);
}

void UIOptionWindow::onFaceBookLikeIt() {
    if (auto* game = GameSettings::instance()) engine::platform::UrlOpener::current().open(game->app().facebookUrl);
}

void UIOptionWindow::onMoreGame() { WindowHelper::openMoreGameWindow(std::make_shared<UIGameWindowCreateData>()); }

// Asks first, then opens the wait screen, saves locally and uploads. The network is checked before
// the question, so an offline player gets a toast and no dialog.
void UIOptionWindow::onSave() {
    if (!online()) {
        toast(static_cast<int>(eString::MsgNotConnectNetWork));
        return;
    }
    GameMsgManager::send<MsgYesNoMessageWindow>(
        StringHelper::get(eString::MsgAskSave),
        [self = engine::Ref<UIOptionWindow>(this)] {
            // The step needs the screen that startWait has yet to return. A shared holder solves
            // this: the lambda copies the pointer to it, the assignment fills it afterwards, and
            // the answer reads the filled Ref. Capturing the Ref by value would copy it while
            // still empty.
            auto screen = std::make_shared<engine::Ref<UILoadingWait>>();
            *screen = startWait([self, screen] {
                UserDatabaseManager* m = UserDatabaseManager::instance();
                m->saveAllDB();  // the local files first: a failed upload leaves them saved
                GameSocialManager::instance()->saveData(
                    [self, screen](eSocialResult result) {
                        // Screen and window are tested separately, because either may be gone when
                        // the answer comes. Closing the screen does not depend on the option
                        // window still existing.
                        if (*screen) (*screen)->forceDone(false);
                        if (self) self->sendMeesageByCloudSocialResult(result, false);
                    },
                    m->getCloudData());
            });
        },
        nullptr, nullptr);
}

// Asks the cloud for the save's time before asking the player, so that the question can show which
// save would replace the local game. The download starts only after a yes, in loadCloudData.
void UIOptionWindow::onLoad() {
    if (!online()) {
        toast(static_cast<int>(eString::MsgNotConnectNetWork));
        return;
    }
    // The same shared holder as in onSave, filled once startWait returns.
    auto screen = std::make_shared<engine::Ref<UILoadingWait>>();
    *screen = startWait([self = engine::Ref<UIOptionWindow>(this), screen] {
        GameSocialManager::instance()->getSavedDataTime([self, screen](eSocialResult, int64_t ticks) {
            if (*screen) (*screen)->forceDone(true);
            // Zero ticks stands for no save, so the player gets a toast and is never asked to
            // load.
            if (ticks == 0) {
                toast(static_cast<int>(eString::MsgNoSaveData));
                return;
            }
            GameMsgManager::send<MsgYesNoMessageWindow>(
                StringHelper::get(eString::MsgAskLoad, formatSaveTime(ticks)),
                [self] {
                    if (self) self->loadCloudData();
                },
                nullptr, nullptr);
        });
    });
}

// Downloads the save, applies it and starts the scene that reads it back. Each failure returns
// before the scene change, so LoadData is entered only after setCloudData has accepted the bytes.
void UIOptionWindow::loadCloudData() {
    GameSocialManager::instance()->loadData(
        [self = engine::Ref<UIOptionWindow>(this)](eSocialResult result, const std::vector<uint8_t>& bytes) {
            if (result != eSocialResult::Success || bytes.empty()) {
                // Nothing to apply: the local game stays as it is.
                if (self) self->sendMeesageByCloudSocialResult(result, true);
                else toast(static_cast<int>(eString::MsgLoadFailed));
                return;
            }
            // The blob is applied only when it checks out whole; a damaged one
            // is reported here and the local game kept, with no reload.
            if (!UserDatabaseManager::instance()->setCloudData(bytes)) {
                toast(static_cast<int>(eString::MsgLoadFailed));
                return;
            }
            auto data = std::make_shared<LoadDataLoadSceneData>();
            data->isReload = true;  // the applied databases, read back from their files
            auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
            // The scene change runs as an item of the Scene loading screen, carrying the reload
            // flag in data. The window is not needed from here on, so self is not tested.
            create->container->add(std::make_shared<GameLoadingItemLoadScene>(eScene::LoadData, data));
            GameUILoadingManager::instance()->start<UILoadingScene>(eUILoading::Scene, create);
        });
}

// Picks the toast for a cloud result, with isLoad choosing between the save and load wording. Zero
// means no toast: a successful load stays silent because the scene change follows, and a result
// without a case is silent too.
void UIOptionWindow::sendMeesageByCloudSocialResult(eSocialResult result, bool isLoad) {
    int text = 0;
    switch (result) {
        case eSocialResult::Fail: text = static_cast<int>(isLoad ? eString::MsgLoadFailed : eString::MsgSaveFailed); break;
        case eSocialResult::Success: text = isLoad ? 0 : static_cast<int>(eString::MsgSaveSuccess); break;
        case eSocialResult::InternetReachable: text = static_cast<int>(eString::MsgNotConnectNetWork); break;
        case eSocialResult::NotLogin: text = static_cast<int>(eString::MsgNotLoginGPGS); break;
        case eSocialResult::NoCloudData: text = static_cast<int>(eString::MsgNoSaveData); break;
    }
    if (text > 0) toast(text);
}

// For example, 5 March 2024 at 07:04:09 gives month 3, index (3 - 1) % 12 = 2, and so "Mar 05,
// 2024(7:04:09)". Day, minute and second are padded to two digits, the hour is not. That is 21
// characters, well inside the 64-byte buffer.
std::string UIOptionWindow::formatSaveTime(int64_t ticks) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const engine::DateTime t = engine::DateTime::fromTicks(ticks);
    char out[64];
    std::snprintf(out, sizeof out, "%s %02d, %04d(%d:%02d:%02d)", kMonths[(t.month() - 1) % 12], t.day(), t.year(),
                  t.hour(), t.minute(), t.second());
    return out;
}

// The lists are disposed before the base window, and only on an explicit dispose; with disposing
// false just the base call runs.
void UIOptionWindow::Dispose(bool disposing) {
    if (disposing) {
        if (m_uiMusicLayoutGroup) m_uiMusicLayoutGroup->Dispose();
        if (m_uiLanguageLayoutGroup) m_uiLanguageLayoutGroup->Dispose();
    }
    UIGameWindow::Dispose(disposing);
}
