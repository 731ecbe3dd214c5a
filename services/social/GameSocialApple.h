#pragma once
// The other phone platform's game service. Its keychain and cloud calls have
// no service behind them on this platform: they do nothing and never answer.
// Nothing creates it here.
#include <functional>
#include <string>
#include <vector>

#include "services/social/SocialGoogleApple.h"
#include "services/social/eSocialResult.h"

class GameSocialApple : public TLib::SocialApple {
public:
    using ResultCallback = std::function<void(eSocialResult result)>;
    using DataCallback = std::function<void(eSocialResult result, const std::vector<uint8_t>& data)>;

    void initialize(InitCallback callback) override;
    std::string getUserImageUrl() override { return ""; }
    bool isLogining() const { return m_isLogining; }
    bool isShowing() const { return m_isShowing; }
    void setIsShowing(bool showing) { m_isShowing = showing; }

    void saveToKeyChain(const std::string& dateFileName, const std::string& filename, ResultCallback callback,
                        const std::vector<uint8_t>& data);
    void loadFromKeyChain(const std::string& dateFileName, const std::string& filename, DataCallback callback);
    void existData(const std::string& dateFileName, ResultCallback callback);
    void getSavedDataTime(const std::string& dateFileName, std::function<void(eSocialResult, int64_t)> callback);

private:
    bool m_isLogining = false;
    bool m_isShowing = false;
};

