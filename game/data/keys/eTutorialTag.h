#pragma once
// Tags that tutorial steps point at.
// Compile-time texts, so they are usable from any static initialiser.
class eTutorialTag {
public:
    static constexpr const char* ClickRodUpgrade = "ClickRodUpgrade";
    static constexpr const char* ClickFishLineUpgrade = "ClickFishLineUpgrade";
    static constexpr const char* ClickReelUpgrade = "ClickReelUpgrade";
    static constexpr const char* FocusFishFarm1 = "FocusFishFarm1";
    static constexpr const char* ClickProductEgg = "ClickProductEgg";
    static constexpr const char* ClickProductEggSkip = "ClickProductEggSkip";
    static constexpr const char* ClickGetEgg = "ClickGetEgg";
};
