#pragma once
// The options of the option window. Setters store and save only: the option
// window applies a change itself, and a load applies the saved options.
#include "game/data/save/UserDatabase.h"
#include "game/data/keys/eLanguage.h"

class UserSettingDB : public UserDatabase {
public:
    bool isActiveBgm() const { return m_isActiveBgm; }
    void setIsActiveBgm(bool value);
    bool isActiveSE() const { return m_isActiveSE; }
    void setIsActiveSE(bool value);
    bool isActiveVibration() const { return m_isActiveVibration; }
    void setIsActiveVibration(bool value);
    eLanguage language() const { return m_language; }
    void setLanguage(eLanguage value);

    // Switches the music and effect channels and the game language to the saved options.
    void initializeDone() override;

    static const engine::json::Schema<UserSettingDB>& schema();

protected:
    // The language starts as the game's current one (the device's at start-up).
    void constructor() override;

private:
    bool m_isActiveBgm = true;
    bool m_isActiveSE = true;
    bool m_isActiveVibration = true;
    eLanguage m_language = eLanguage::En;
};
