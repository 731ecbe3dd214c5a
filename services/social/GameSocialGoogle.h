#pragma once
// The game-service platform: sign-in on demand and the cloud save as one
// saved game, opened from the network only, its conflicts settled by the
// longest played time. Each cloud request is a chain of the service's
// answers (sign-in, open, commit or read) that answers its caller once.
//
// A sign-in is given kLoginTimeOutSeconds of real time; one that has not
// answered by then counts as failed (its late answer is dropped), so a
// caller behind a wait screen is always answered. A cloud request made while
// a sign-in is under way is answered Fail at once and leaves the running
// request alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GameService.h"
#include "services/social/SocialGoogleApple.h"
#include "services/social/eSocialResult.h"

class GameSocialGoogle : public TLib::SocialGoogle {
public:
    using ResultCallback = std::function<void(eSocialResult result)>;
    using DataCallback = std::function<void(eSocialResult result, const std::vector<uint8_t>& data)>;
    using TimeCallback = std::function<void(eSocialResult result, int64_t ticks)>;

    static constexpr double kLoginTimeOutSeconds = 30.0;

    // Sets up the game-service client; signs nobody in and calls nothing back.
    void initialize(InitCallback callback) override;
    std::string getUserImageUrl() override;
    bool isLogining() const { return m_isLogining; }

    void loginWork(ResultCallback callback);
    void saveToCloud(const std::string& filename, ResultCallback callback, std::vector<uint8_t> data);
    void loadFromCloud(const std::string& filename, DataCallback callback);
    void getSavedDataTime(const std::string& filename, TimeCallback callback);

private:
    engine::platform::GameService& service();
    // The sign-in of attempt `attempt` has not answered in time.
    engine::Routine coLoginTimeOut(uint64_t attempt);
    void onLoginAnswered(uint64_t attempt, bool success);
    // Whether a request arriving now must be turned away (logged).
    bool isBusy(const char* request) const;

    void openSavedGame(const std::string& filename, engine::platform::GameService::OpenCallback callback);
    void onSaveOpened(engine::platform::SavedGameRequestStatus status,
                      const engine::platform::SavedGameMetadata& game);
    void onSaveWritten(engine::platform::SavedGameRequestStatus status);
    void onLoadOpened(engine::platform::SavedGameRequestStatus status,
                      const engine::platform::SavedGameMetadata& game);
    void onLoadRead(engine::platform::SavedGameRequestStatus status, const std::vector<uint8_t>& data);
    void answerSave(eSocialResult result);
    void answerLoad(eSocialResult result, const std::vector<uint8_t>& data);

    ResultCallback m_callback;
    DataCallback m_dataLoadCallback;
    std::vector<uint8_t> m_saveData;
    bool m_isLogining = false;

    std::shared_ptr<engine::platform::GameService> m_service;
    ResultCallback m_loginWorkCallback;
    uint64_t m_loginAttempt = 0;
};
