/*
 * Registers the game's platforms and passes cloud requests on to the one registered as Google.
 * Each request looks that platform up by kind, adds the save name and moves the callback into it;
 * when the lookup gives null, the request is logged and its callback gets Fail before the call
 * returns. The login queries walk m_activePlatforms, so they cover nothing until
 * initActivePlatforms has run.
 */
#include "services/social/GameSocialManager.h"

#include <algorithm>
#include <string>

#include "framework/core/console/Console.h"
#include "game/data/settings/GameSettings.h"
#include "services/social/GameSocialApple.h"
#include "services/social/GameSocialFaceBook.h"
#include "services/social/GameSocialGoogle.h"

namespace {
// Read anew for each request, so save, load and time lookup address the same saved game as long as
// the setting stays put. With no settings instance, the default of a fresh File is used.
std::string saveName() {
    GameSettings* settings = GameSettings::instance();
    return settings ? settings->file().saveFileName : GameSettings::File{}.saveFileName;
}
}  // namespace

void GameSocialManager::initActivePlatforms() {
    if (!m_activePlatforms.empty()) return;
    // The kind is listed before its platform is made. If creation gives null, the kind stays
    // listed and counts as not logged in, because isLoggedIn answers false for a missing platform.
    m_activePlatforms.push_back(ePlatform::Google);
    createPlatform<GameSocialGoogle>([](bool, bool) {});
    m_activePlatforms.push_back(ePlatform::FaceBook);
    createPlatform<GameSocialFaceBook>([](bool, bool) {});
}

GameSocialGoogle* GameSocialManager::google() const { return getPlatform<GameSocialGoogle>(ePlatform::Google); }

void GameSocialManager::saveData(ResultCallback callback, std::vector<uint8_t> data) {
    if (GameSocialGoogle* platform = google()) {
        platform->saveToCloud(saveName(), std::move(callback), std::move(data));
        return;
    }
    TLib::Console::error("saveData : the game-service platform was not created");
    if (callback) callback(eSocialResult::Fail);
}

void GameSocialManager::loadData(DataCallback callback) {
    if (GameSocialGoogle* platform = google()) {
        platform->loadFromCloud(saveName(), std::move(callback));
        return;
    }
    TLib::Console::error("loadData : the game-service platform was not created");
    if (callback) callback(eSocialResult::Fail, {});
}

void GameSocialManager::getSavedDataTime(TimeCallback callback) {
    if (GameSocialGoogle* platform = google()) {
        platform->getSavedDataTime(saveName(), std::move(callback));
        return;
    }
    TLib::Console::error("getSavedDataTime : the game-service platform was not created");
    if (callback) callback(eSocialResult::Fail, 0);
}

bool GameSocialManager::isLogining() const {
    for (ePlatform kind : m_activePlatforms) {
        if (kind == ePlatform::Google) {
            if (auto* p = getPlatform<GameSocialGoogle>(kind); p && p->isLogining()) return true;
        } else if (kind == ePlatform::Apple) {
            if (auto* p = getPlatform<GameSocialApple>(kind); p && p->isLogining()) return true;
        }
    }
    return false;
}

std::vector<GameSocialManager::ePlatform> GameSocialManager::getLoggedInPlatforms() const {
    std::vector<ePlatform> out;
    for (ePlatform kind : m_activePlatforms)
        if (isLoggedIn(kind)) out.push_back(kind);
    return out;
}

// True for an empty list, so the answer has meaning only after initActivePlatforms. With Google
// signed in and FaceBook not, this is false while getLoggedInCount gives 1.
bool GameSocialManager::isAllLoggedIn() const {
    return std::all_of(m_activePlatforms.begin(), m_activePlatforms.end(),
                       [this](ePlatform kind) { return isLoggedIn(kind); });
}

int GameSocialManager::getLoggedInCount() const { return static_cast<int>(getLoggedInPlatforms().size()); }
