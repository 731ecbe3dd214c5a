/*
 * Gives each pooled effect template one shared spelling, so that a mistyped key fails to compile
 * instead of failing a lookup. Each text repeats its member's name. The text is the key, so
 * renaming a member alone changes no lookup, while changing the text does. The keys are plain
 * character pointers and have to be compared by content, not by address.
 */
#pragma once
// Keys of the pooled effect templates.
// Compile-time texts, so they are usable from any static initialiser.
class ePool {
public:
    static constexpr const char* UITriggerTextEffect = "UITriggerTextEffect";
    static constexpr const char* UITriggerDontMoveTextEffect = "UITriggerDontMoveTextEffect";
    static constexpr const char* UITriggerGoldBonusTextEffect = "UITriggerGoldBonusTextEffect";
    static constexpr const char* WaterSplashEffect = "WaterSplashEffect";
    static constexpr const char* ChestGetEffect = "ChestGetEffect";
    static constexpr const char* ExclamationEffect = "ExclamationEffect";
    static constexpr const char* QuestionEffect = "QuestionEffect";
    static constexpr const char* HeartBubble = "HeartBubble";
    static constexpr const char* UIChestGainItem = "UIChestGainItem";
    static constexpr const char* UIExpGainItem = "UIExpGainItem";
    static constexpr const char* DisappearEffect = "DisappearEffect";
    static constexpr const char* FeedEffect = "FeedEffect";
    static constexpr const char* TapEffect = "TapEffect";
    static constexpr const char* MoveTool = "MoveTool";
    static constexpr const char* HeartCollectEffect = "HeartCollectEffect";
    static constexpr const char* UIFishInfoEffect = "UIFishInfoEffect";
};
