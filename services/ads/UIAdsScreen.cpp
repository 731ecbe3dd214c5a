/*
 * Runs the placeholder advert's countdown and carries the player's choices back to the network.
 * The presenter instantiates a template and hands over a session or an answer; the screen then
 * drives its session from update() until onClose(), while the dialog answers through finish().
 */
#include "services/ads/UIAdsScreen.h"

#include <cmath>
#include <string>

#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "framework/core/console/Console.h"

void UIAdsScreen::setSession(std::shared_ptr<engine::platform::AdShowSession> session) {
    m_session = std::move(session);
    // Without a session the count is zero, which refresh() shows as finished.
    m_remaining = m_session ? m_session->countdownSeconds() : 0;
    refresh();
}

void UIAdsScreen::update() {
    if (!m_session || m_session->isClosed()) return;
    if (m_remaining > 0) {
        m_remaining = std::max(0.0, m_remaining - engine::Time::unscaledDeltaTime());
        // Runs once per countdown: with 0.01 left and a frame of 0.016 the count is clamped to 0
        // and the reward earned, and the next frame skips this block.
        if (m_remaining <= 0 && m_session->format() == engine::platform::AdFormat::Rewarded) m_session->earnReward();
    }
    refresh();
}

void UIAdsScreen::refresh() {
    const bool counting = m_remaining > 0;
    const bool rewarded = m_session && m_session->format() == engine::platform::AdFormat::Rewarded;
    // Rounded up, so 4.2 seconds left reads "5" and "1" stays until the count is over.
    if (m_countdown) m_countdown->setText(counting ? std::to_string(static_cast<int>(std::ceil(m_remaining))) : "");
    if (m_closeButton) m_closeButton->setActive(rewarded || !counting);
    if (m_rewardPending) m_rewardPending->setActive(rewarded && counting);
    if (m_rewardDone) m_rewardDone->setActive(rewarded && !counting);
}

void UIAdsScreen::onClose() {
    if (m_session) m_session->close();
    engine::destroy(entity());
}

void UIAdsConsentDialog::finish(int state) {
    // Taken out first, so a second press before the dialog is gone finds no answer to call.
    auto answer = std::move(m_answer);
    m_answer = nullptr;
    engine::destroy(entity());
    if (answer) answer(state);
}

void AdsScreenPresenter::present(std::shared_ptr<engine::platform::AdShowSession> session) {
    engine::Entity* e = engine::instantiate(UIAdsScreen::kTemplatePath);
    UIAdsScreen* screen = e ? e->getComponent<UIAdsScreen>() : nullptr;
    if (!screen) {
        // Without its screen nobody could close the advert: close it at once.
        TLib::Console::error("The advert screen could not be shown");
        session->close();
        return;
    }
    // Keeps the screen up through a scene change, so the session can still be closed by the
    // player.
    engine::dontDestroyOnLoad(e);
    screen->setSession(std::move(session));
}

void AdsScreenPresenter::askConsent(std::function<void(int state)> answer) {
    engine::Entity* e = engine::instantiate(UIAdsConsentDialog::kTemplatePath);
    UIAdsConsentDialog* dialog = e ? e->getComponent<UIAdsConsentDialog>() : nullptr;
    if (!dialog) {
        TLib::Console::error("The consent dialog could not be shown");
        return;
    }
    engine::dontDestroyOnLoad(e);
    dialog->setAnswer(std::move(answer));
}
