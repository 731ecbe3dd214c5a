#pragma once
// The game's social manager: makes the sign-in platforms at start-up
// (signing nobody in) and carries the three cloud operations to the
// game-service platform. A cloud operation signs the player in when it needs
// to, and answers its callback exactly once, on a later frame or, when it
// cannot start (offline, no platform, a sign-in under way), at once.
//
// Callers issue one cloud request at a time and wait for its answer:
//   saveData(cb, UserDatabaseManager::instance()->getCloudData());
//   loadData([](eSocialResult r, const std::vector<uint8_t>& blob) {
//       if (r == eSocialResult::Success) ... hand blob to setCloudData (which checks it whole)
//   });
#include <cstdint>
#include <functional>
#include <vector>

#include "services/social/SocialManager.h"
#include "services/social/eSocialResult.h"

class GameSocialGoogle;

class GameSocialManager : public TLib::SocialManager<GameSocialManager> {
public:
    using ResultCallback = std::function<void(eSocialResult result)>;
    using DataCallback = std::function<void(eSocialResult result, const std::vector<uint8_t>& data)>;
    using TimeCallback = std::function<void(eSocialResult result, int64_t ticks)>;

    // Google, then FaceBook; once (a second call adds nothing).
    void initActivePlatforms();
    void initialize() { initActivePlatforms(); }

    // The bytes are stored whole under the save-name setting and returned unchanged.
    void saveData(ResultCallback callback, std::vector<uint8_t> data);
    void loadData(DataCallback callback);
    // The save moment of the cloud copy, in 100 ns ticks since year 1.
    void getSavedDataTime(TimeCallback callback);

    bool isLogining() const;
    std::vector<ePlatform> getLoggedInPlatforms() const;
    bool isAllLoggedIn() const;
    int getLoggedInCount() const;
    const std::vector<ePlatform>& activePlatforms() const { return m_activePlatforms; }

private:
    GameSocialGoogle* google() const;

    std::vector<ePlatform> m_activePlatforms;
};
