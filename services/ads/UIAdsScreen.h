#pragma once
// What the simulated advert network shows in the window: the placeholder
// advert screen and the consent dialog. Both sit on their own canvas above
// every window and take every pointer while they are up.
//
// The advert screen counts down on real time. A rewarded advert earns its
// reward when the count reaches zero and may be closed at any time (closing
// early skips the reward); an interstitial shows its close button only when
// the count is over. Either way the player closes it.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/Text.h"

class UIAdsScreen : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Ads/UIAdsScreen";

    void setSession(std::shared_ptr<engine::platform::AdShowSession> session);
    const std::shared_ptr<engine::platform::AdShowSession>& session() const { return m_session; }
    double remaining() const { return m_remaining; }

    void update() override;
    // The close button.
    void onClose();

    engine::Ref<engine::ui::Text> m_countdown;
    engine::Ref<engine::Entity> m_closeButton;
    engine::Ref<engine::Entity> m_rewardPending;
    engine::Ref<engine::Entity> m_rewardDone;

private:
    void refresh();
    std::shared_ptr<engine::platform::AdShowSession> m_session;
    double m_remaining = 0;
};

class UIAdsConsentDialog : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Ads/UIAdsConsentDialog";
    // Texts of the dialog in the string table.
    static constexpr int kTitleText = 2301;
    static constexpr int kPersonalisedText = 2302;
    static constexpr int kNotPersonalisedText = 2303;

    void setAnswer(std::function<void(int state)> answer) { m_answer = std::move(answer); }
    void onPersonalised() { finish(1); }
    void onNotPersonalised() { finish(2); }

private:
    void finish(int state);
    std::function<void(int)> m_answer;
};

// Puts the screens up for the network.
class AdsScreenPresenter : public engine::platform::AdPresenter {
public:
    void present(std::shared_ptr<engine::platform::AdShowSession> session) override;
    void askConsent(std::function<void(int state)> answer) override;
};
