/*
 * Declares the window, its two lists with their items, and the small data objects passed between
 * them. A group makes one create-data object per table row, and the item made for it receives that
 * object in initialize. The template code fills the public Refs and colours, so they have to be
 * set before awake checks them and initialize uses them. The window's handlers then act on the
 * shared settings, the sound manager and the social manager.
 */
#pragma once
// The option window: music, sound-effect and vibration switches, the
// language list (a change reloads the game), the music titles, cloud save
// and load through the social manager, links, the more-game window, the
// version and, in debug mode, the debug area.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPanel.h"
#include "game/data/keys/eLanguage.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/base/UITabs.h"
#include "services/social/eSocialResult.h"

class UIOptionWindowCreateData : public UIGameWindowCreateData {};

// These panels add no behaviour; they only give the two pages distinct component types.
class UIOptionSettingPanel : public TLib::UIPanel {};
class UIOptionMusicPanel : public TLib::UIPanel {};

class UILanguageLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    // The LanguageTable row id, not the eLanguage value; the item reads the language from the row.
    int languageRowId = 0;
};

class UILanguageLayoutGroup : public UIGameLayoutGroup {
public:
    // The template is registered under this path and the group's m_itemPrefabs names it, so both
    // uses must keep sharing the constant.
    static constexpr const char* kItemPath = "UI/Window/UIOptionWindow/UILanguageLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void addItems();
};

class UILanguageLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    // Asks, then stores the language and reloads the game (the current one too).
    void onClick() override;
    void select();
    void unselect();

    // Stays En until initialize has found the item's table row.
    eLanguage languageType() const { return m_languageType; }

    engine::Ref<engine::ui::Text> m_textLanguage;
    engine::Ref<engine::ui::Image> m_imgSelectBg;
    // Both colours start out the same white, so a highlight shows only once the template has set
    // two different ones.
    engine::Color m_selecteColor{1, 1, 1, 1};
    engine::Color m_unselecteColor{1, 1, 1, 1};

private:
    int m_languageRowId = 0;
    eLanguage m_languageType = eLanguage::En;
};

class UIMusicLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    // The MusicTable row id, from which the item finds its title.
    int musicRowId = 0;
};

class UIMusicLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIOptionWindow/UIMusicLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void addItems();
};

class UIMusicLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    // Titles are for display only: a click does nothing, and the template puts no button on the
    // row.
    void onClick() override {}
    void select();
    void unselect();

    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Image> m_imgSelectBg;
    engine::Color m_selecteColor{1, 1, 1, 1};
    engine::Color m_unselecteColor{1, 1, 1, 1};

private:
    int m_musicRowId = 0;
};

class UIOptionWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIOptionWindow/UIOptionWindow";
    using UIGameWindow::onClose;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onClose() override { UIGameWindow::onClose(); }
    // Recolours all three switches from the stored settings; call it after any change to them.
    void updateImage();

    // These handlers are public because the template code binds them to buttons through member
    // pointers.
    void onBgmOn();
    void onBgmOff();
    void onSEOn();
    void onSEOff();
    void onVibeOn();
    void onVibeOff();
    void onSave();
    void onLoad();
    void onPrivacy();
    void onFaceBookLikeIt();
    void onMoreGame();
    void sendMeesageByCloudSocialResult(eSocialResult result, bool isLoad);

    // "MMM dd, yyyy(H:mm:ss)" of a save moment in 100 ns ticks, English month names.
    static std::string formatSaveTime(int64_t ticks);

    // Filled by the template. The methods that use these Refs test them first, so a layout without
    // one of the parts still works.
    engine::Ref<UIVerticalTab> m_uiOptionTab;
    engine::Ref<UIOptionSettingPanel> m_uiOptionSettingPanel;
    engine::Ref<UIMusicLayoutGroup> m_uiMusicLayoutGroup;
    engine::Ref<UILanguageLayoutGroup> m_uiLanguageLayoutGroup;
    // Each pair holds the On half first, then the Off half, the order in which switchRow returns
    // them.
    engine::Ref<engine::ui::Image> m_imgBgmOn, m_imgBgmOff;
    engine::Ref<engine::ui::Image> m_imgSEOn, m_imgSEOff;
    engine::Ref<engine::ui::Image> m_imgVibeOn, m_imgVibeOff;
    engine::Ref<engine::ui::Text> m_textVersion;
    engine::Ref<engine::Entity> m_objVibrationPanel;
    engine::Ref<engine::ui::RectTransform> m_rectSoundPanel;
    engine::Ref<engine::Entity> m_objMoreGameButton;
    engine::Ref<engine::Entity> m_objDebugMode;
    // The lit and the faded colour, used by all three switches; whichever half matches the setting
    // gets the first.
    engine::Color m_soundActiveColor{1, 1, 1, 1};
    engine::Color m_soundDeactiveColor{1, 1, 1, 0.5f};

protected:
    void Dispose(bool disposing) override;

private:
    // Private because it replaces the local game: onLoad calls it only after the player has
    // agreed.
    void loadCloudData();
};
