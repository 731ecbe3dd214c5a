/*
 * Signs the player in and then saves, loads or dates a cloud save as a chain of callbacks:
 * loginWork, opening the saved game, reading or committing it, and the answer. A failure at a step
 * ends the chain with a result for the caller. Save and load keep their callbacks in members,
 * while the saved-time request carries its own along in the lambdas. Lambdas that come back to
 * this object hold an engine::Ref and stop quietly if it is gone. While m_isLogining is set, new
 * requests are refused.
 */
#include "services/social/GameSocialGoogle.h"

#include "engine/platform/Social.h"
#include "engine/time/Clock.h"
#include "framework/core/console/Console.h"
#include "framework/core/system/SystemHelper.h"

using engine::platform::ConflictResolutionStrategy;
using engine::platform::DataSource;
using engine::platform::GameService;
using engine::platform::SavedGameMetadata;
using engine::platform::SavedGameRequestStatus;

void GameSocialGoogle::initialize(InitCallback /*callback*/) {
    TLib::Console::trace("GameSocialGoogle config");
    engine::platform::GameServiceConfig config;
    // Set before initializeInstance, because saving and loading depend on saved games being
    // enabled.
    config.enableSavedGames = true;
    m_service = GameService::currentShared();
    TLib::Console::trace("GameSocialGoogle InitializeInstance");
    m_service->initializeInstance(config);
    TLib::Console::trace("GameSocialGoogle DebugLogEnabled");
    m_service->setDebugLogEnabled(true);
    TLib::Console::trace("GameSocialGoogle Activate");
    engine::platform::Social::activate(m_service);
}

GameService& GameSocialGoogle::service() {
    // Lets a call made before initialize work on the shared service, though without the
    // configuration set there.
    if (!m_service) m_service = GameService::currentShared();
    return *m_service;
}

std::string GameSocialGoogle::getUserImageUrl() {
    const auto& player = service().player();
    return player ? player->imageUrl : std::string();
}

// Only logs the refusal; the caller must answer its own callback. Callers ask before storing
// anything, so a refused request cannot replace the callback or data of the one waiting for the
// sign-in.
bool GameSocialGoogle::isBusy(const char* request) const {
    if (!m_isLogining) return false;
    TLib::Console::warning("{0} refused : a sign-in is under way", std::string(request));
    return true;
}

void GameSocialGoogle::loginWork(ResultCallback callback) {
    TLib::Console::assertion(static_cast<bool>(callback), "callback is null");
    // Despite its name, the InternetReachable result means that the network is not reachable. This
    // test comes first, so an offline player gets it even when already signed in. The early
    // answers here run the callback before loginWork returns.
    if (!TLib::SystemHelper::isInternetReachable()) {
        if (callback) callback(eSocialResult::InternetReachable);
        return;
    }
    // One sign-in at a time; the asker is answered rather than forgotten.
    if (isBusy("loginWork")) {
        if (callback) callback(eSocialResult::Fail);
        return;
    }
    if (isLoggedIn()) {
        if (callback) callback(eSocialResult::Success);
        return;
    }
    // The flag, the callback and the attempt number are all in place before login is called, so
    // even an immediate answer finds them.
    m_isLogining = true;
    m_loginWorkCallback = std::move(callback);
    // The number ties an answer to its sign-in. If attempt 1 times out and attempt 2 starts, a
    // late answer to 1 no longer matches and is ignored.
    const uint64_t attempt = ++m_loginAttempt;
    startRoutine(coLoginTimeOut(attempt));
    engine::Ref<GameSocialGoogle> self(this);
    login([self, attempt](bool success, const std::string& /*error*/) {
        if (GameSocialGoogle* s = self.get()) s->onLoginAnswered(attempt, success);
    });
}

engine::Routine GameSocialGoogle::coLoginTimeOut(uint64_t attempt) {
    // Counts real time, so the limit also holds while game time is stopped.
    co_await engine::waitRealSeconds(kLoginTimeOutSeconds);
    // The sign-in was answered in time, or a newer one is running with its own time-out.
    if (!m_isLogining || attempt != m_loginAttempt) co_return;
    TLib::Console::warning("The sign-in did not answer in {0} seconds", kLoginTimeOutSeconds);
    // As a refused sign-in: a guest until a later sign-in answers.
    setNotLoginPlatformUser();
    onLoginAnswered(attempt, false);
}

void GameSocialGoogle::onLoginAnswered(uint64_t attempt, bool success) {
    // An answer after its time-out was already reported as a failure.
    if (!m_isLogining || attempt != m_loginAttempt) return;
    // The flag is cleared and the callback taken out before it is called, because the callback may
    // start another request, which would otherwise be refused as busy.
    m_isLogining = false;
    ResultCallback callback = std::move(m_loginWorkCallback);
    m_loginWorkCallback = nullptr;
    if (callback) callback(success ? eSocialResult::Success : eSocialResult::Fail);
}

void GameSocialGoogle::openSavedGame(const std::string& filename, GameService::OpenCallback callback) {
    // The save is asked from the network, not from a local copy. When two versions conflict, the
    // longest played time wins, which is why onSaveOpened writes the save moment into that field.
    service().open(filename, DataSource::ReadNetworkOnly, ConflictResolutionStrategy::UseLongestPlaytime,
                   std::move(callback));
}

// --- save --------------------------------------------------------------------

void GameSocialGoogle::saveToCloud(const std::string& filename, ResultCallback callback, std::vector<uint8_t> data) {
    TLib::Console::assertion(static_cast<bool>(callback), "callback is null");
    if (isBusy("saveToCloud")) {
        if (callback) callback(eSocialResult::Fail);
        return;
    }
    // Stored before loginWork, which may answer at once when the player is already signed in. The
    // data waits in a member until the saved game has been opened.
    m_callback = std::move(callback);
    m_saveData = std::move(data);
    engine::Ref<GameSocialGoogle> self(this);
    loginWork([self, filename](eSocialResult result) {
        GameSocialGoogle* s = self.get();
        if (!s) return;
        if (result != eSocialResult::Success) {
            // The sign-in's own result is passed on, so the caller can tell a missing network from
            // a failed save.
            s->answerSave(result);
            return;
        }
        s->openSavedGame(filename, [self](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            if (GameSocialGoogle* p = self.get()) p->onSaveOpened(status, game);
        });
    });
}

void GameSocialGoogle::onSaveOpened(SavedGameRequestStatus status, const SavedGameMetadata& game) {
    if (status != SavedGameRequestStatus::Success) {
        answerSave(eSocialResult::Fail);
        return;
    }
    // The played time is the save moment, so the longest played time is the latest save.
    engine::platform::SavedGameMetadataUpdate update;
    // Of two saves made at 10:00 and 10:05, the later has more ticks and wins a conflict.
    // getSavedDataTime hands back this same value as the time of the save.
    update.playedTimeTicks = engine::Clock::now().ticks();
    update.description = engine::Clock::now().toString();
    engine::Ref<GameSocialGoogle> self(this);
    service().commitUpdate(game, update, m_saveData, [self](SavedGameRequestStatus written, const SavedGameMetadata&) {
        if (GameSocialGoogle* s = self.get()) s->onSaveWritten(written);
    });
}

void GameSocialGoogle::onSaveWritten(SavedGameRequestStatus status) {
    TLib::Console::trace("Save SavedGameRequestStatus : {0}", std::string(engine::platform::toString(status)));
    answerSave(status == SavedGameRequestStatus::Success ? eSocialResult::Success : eSocialResult::Fail);
}

void GameSocialGoogle::answerSave(eSocialResult result) {
    // A copy: the callback may start the next request, which stores its own.
    ResultCallback callback = m_callback;
    if (callback) callback(result);
}

// --- load --------------------------------------------------------------------

void GameSocialGoogle::loadFromCloud(const std::string& filename, DataCallback callback) {
    TLib::Console::assertion(static_cast<bool>(callback), "callback is null");
    if (isBusy("loadFromCloud")) {
        if (callback) callback(eSocialResult::Fail, {});
        return;
    }
    // Kept apart from the save callback, so a load does not replace the callback of a save.
    m_dataLoadCallback = std::move(callback);
    engine::Ref<GameSocialGoogle> self(this);
    loginWork([self, filename](eSocialResult result) {
        GameSocialGoogle* s = self.get();
        if (!s) return;
        if (result != eSocialResult::Success) {
            s->answerLoad(result, {});
            return;
        }
        TLib::Console::trace("Load from login success");
        s->openSavedGame(filename, [self](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            if (GameSocialGoogle* p = self.get()) p->onLoadOpened(status, game);
        });
    });
}

void GameSocialGoogle::onLoadOpened(SavedGameRequestStatus status, const SavedGameMetadata& game) {
    TLib::Console::trace("Load SavedGameRequestStatus : {0}", std::string(engine::platform::toString(status)));
    if (status != SavedGameRequestStatus::Success) {
        answerLoad(eSocialResult::Fail, {});
        return;
    }
    engine::Ref<GameSocialGoogle> self(this);
    service().readBinaryData(game, [self](SavedGameRequestStatus read, const std::vector<uint8_t>& data) {
        if (GameSocialGoogle* s = self.get()) s->onLoadRead(read, data);
    });
}

void GameSocialGoogle::onLoadRead(SavedGameRequestStatus status, const std::vector<uint8_t>& data) {
    TLib::Console::trace("load request status : " + std::string(engine::platform::toString(status)));
    // Emptiness is tested before the status: no bytes give NoCloudData whatever the status, ten
    // bytes with Success give the data, and ten bytes with another status give Fail.
    if (data.empty()) answerLoad(eSocialResult::NoCloudData, {});
    else if (status == SavedGameRequestStatus::Success) answerLoad(eSocialResult::Success, data);
    else answerLoad(eSocialResult::Fail, {});
}

void GameSocialGoogle::answerLoad(eSocialResult result, const std::vector<uint8_t>& data) {
    // Copied for the same reason as in answerSave: the callback may start another load, which
    // replaces the member while this one is still running.
    DataCallback callback = m_dataLoadCallback;
    if (callback) callback(result, data);
}

// --- saved time --------------------------------------------------------------

void GameSocialGoogle::getSavedDataTime(const std::string& filename, TimeCallback callback) {
    if (isBusy("getSavedDataTime")) {
        if (callback) callback(eSocialResult::Fail, 0);
        return;
    }
    engine::Ref<GameSocialGoogle> self(this);
    // The callback travels in the captures, not in a member, so this request leaves the callbacks
    // of a save or load alone.
    loginWork([self, filename, callback](eSocialResult result) {
        GameSocialGoogle* s = self.get();
        if (!s) return;
        if (result != eSocialResult::Success) {
            if (callback) callback(result, 0);
            return;
        }
        s->openSavedGame(filename, [self, callback](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            GameSocialGoogle* p = self.get();
            if (!p) return;
            if (status != SavedGameRequestStatus::Success) {
                // A saved game that does not open counts as no cloud data here, where save and
                // load report Fail.
                if (callback) callback(eSocialResult::NoCloudData, 0);
                return;
            }
            // Taken out now, so the later answer does not rely on the game reference still being
            // valid.
            const int64_t played = game.totalTimePlayedTicks;
            // The read only shows whether the save holds any bytes; the time itself comes from the
            // metadata. The lambda does not need this object, so the caller is answered even if it
            // has gone by then.
            p->service().readBinaryData(game, [callback, played](SavedGameRequestStatus, const std::vector<uint8_t>& data) {
                if (!callback) return;
                if (data.empty()) callback(eSocialResult::NoCloudData, 0);
                else callback(eSocialResult::Success, played);
            });
        });
    });
}
