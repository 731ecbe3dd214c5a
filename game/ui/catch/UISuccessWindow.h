#pragma once
// The end of every successful catch: opening it records the catch in the
// catalogue and the quests; the player keeps the fish (to the hold) or uses
// it as bait (a higher bait grade for the next cast), either for the fish's
// experience. Once closed the hooked fish is let go to respawn, and every
// twelfth catch asks for an advert.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/catch/UISuccessWindowCreateData.h"

namespace engine {
class Entity;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
class UIFishLayoutGroupItem;

class UISuccessWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = UISuccessWindowCreateData::kPath;
    static constexpr int kAdsEvery = 12;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onOpenEventDone() override;

    void onCarray();
    void onUseBait();
    void onOpenBaitTipWindow();
    void showAds();
    void onCloseCallbackByCarry();
    void onCloseCallbackByUseBait();
    void closeToOpenWindow() {}
    void openReviewWindow() {}

    // The experience a catch grants: exp plus the experience buff's share, rounded up.
    static int catchExp(int exp, int& bonus);
    // A figure raised by a buff: the total, then "(+bonus)" small and yellow; the total alone without a bonus.
    static std::string bonusText(int total, int bonus, int fontSize);

    engine::Ref<UIFishLayoutGroupItem> m_fishLayoutGroupItem;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textPrice;
    engine::Ref<engine::ui::Text> m_textExpCount;
    engine::Ref<engine::Entity> m_objTipButton;
    engine::Ref<engine::ui::RectTransform> m_rectCarryButton;
    engine::Ref<engine::ui::RectTransform> m_rectUseBaitButton;
    int m_tableId = 0;

private:
    // Adds the catch's experience; notes a level-up for the idle state.
    void grantExp();
    engine::Routine coCloseUnknown();
    bool m_choiceMade = false;
    // The keep button's place in the template, beside the use-as-bait button.
    float m_carryButtonX = 0.f;
    bool m_carryButtonXKnown = false;
};
