/*
 * Runs sign-in and saved-game calls against a replaceable service that answers through callbacks
 * posted for later. A call is recorded, checked, and passed to a start method, which
 * FolderGameService implements by posting work on its store. Saved-game calls need an initialised
 * instance with saved games enabled and a signed-in player, so initializeInstance() and
 * authenticate() come first; commits and reads also need metadata marked as open.
 */
#include "engine/platform/GameService.h"

#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/ResetRegistry.h"

namespace engine::platform {
namespace {

struct State {
    std::shared_ptr<GameService> service;
    std::optional<std::filesystem::path> storeFolder;
};
State& state() {
    static auto* s = new State;
    return *s;
}

}  // namespace

// With the service cleared, the next currentShared() makes a new FolderGameService, so no player
// or recorded call carries over.
WM_HARNESS_RESET(GameService, [] {
    GameService::setStoreFolder(std::nullopt);
    GameService::set(nullptr);
});

// The reference stays good only while the state or someone else holds the service; a caller that
// must outlast a set() takes currentShared().
GameService& GameService::current() { return *currentShared(); }

std::shared_ptr<GameService> GameService::currentShared() {
    if (!state().service) state().service = std::make_shared<FolderGameService>();
    return state().service;
}

void GameService::set(std::shared_ptr<GameService> service) { state().service = std::move(service); }

void GameService::setStoreFolder(std::optional<std::filesystem::path> folder) { state().storeFolder = std::move(folder); }

// Worked out at each call, so without an override the store follows a later change of the data
// folder.
std::filesystem::path GameService::storeFolder() {
    return state().storeFolder ? *state().storeFolder : DataFolder::path() / "gameservice";
}

void GameService::initializeInstance(const GameServiceConfig& config) {
    m_config = config;
    m_initialized = true;
    debugLog(std::string("game service initialised, saved games ") + (config.enableSavedGames ? "on" : "off"));
}

// The service must be owned by a shared_ptr: otherwise weak_from_this() is empty and fn never
// runs. keep holds the service while fn runs, which is what lets posted functions capture a bare
// this.
void GameService::post(std::function<void()> fn) {
    // A service replaced or gone before its answer is due answers nothing.
    std::weak_ptr<GameService> self = weak_from_this();
    Application::postToMainThread([self, fn = std::move(fn)] {
        if (auto keep = self.lock()) fn();
    });
}

void GameService::debugLog(const std::string& line) const {
    if (m_debugLog) Log::debug("[GameService] " + line);
}

SocialProfile GameService::localUser() const {
    SocialProfile p;
    if (m_player) {
        p.id = m_player->id;
        p.userName = m_player->name;
    }
    return p;
}

void GameService::authenticate(AuthenticateCallback callback) {
    m_recorded.push_back("authenticate");
    debugLog("authenticate");
    // A failure leaves an earlier player in place, but its non-empty error still makes the
    // callback report false.
    auto answer = [this, callback](std::optional<GamePlayer> player, const std::string& error) {
        if (player) m_player = std::move(player);
        debugLog(std::string("authenticate answered ") + (m_player ? "signed in" : "failed"));
        if (callback) callback(m_player.has_value() && error.empty(), error);
    };
    if (!m_initialized) {
        post([answer] { answer(std::nullopt, "the game service client is not initialised"); });
        return;
    }
    switch (m_signInBehaviour) {
        // The callback is never called, as with a service that does not respond.
        case ServiceBehaviour::Hang: return;
        case ServiceBehaviour::Fail: post([answer] { answer(std::nullopt, "sign-in failed"); }); return;
        case ServiceBehaviour::Answer: break;
    }
    startSignIn([answer](std::optional<GamePlayer> player, const std::string& error) {
        // Moving from an optional leaves it engaged, so the test of player holds whichever
        // argument is evaluated first. An error that comes with a player is dropped, and a failure
        // without a text gets one, since answer() reads an empty error as success.
        answer(std::move(player), player ? std::string() : (error.empty() ? "sign-in failed" : error));
    });
}

// The gate shared by open, commit and read. True means the caller may start the work; false means
// it must return at once, because the failure has been posted or, for Hang, no answer is to come.
// The call is recorded before the checks, so refused ones are listed too. The order of the checks
// picks the status: a service neither initialised nor signed in reports InternalError, not
// AuthenticationError.
bool GameService::admit(const std::string& call, const std::string& filename,
                        std::function<void(SavedGameRequestStatus)> fail) {
    m_recorded.push_back(call + " " + filename);
    debugLog(call + " " + filename);
    // Posting keeps the callback from running inside the call that was refused.
    auto failWith = [this, fail](SavedGameRequestStatus status) { post([fail, status] { fail(status); }); };
    if (!m_initialized || !m_config.enableSavedGames) {
        failWith(SavedGameRequestStatus::InternalError);
        return false;
    }
    if (!m_player) {
        failWith(SavedGameRequestStatus::AuthenticationError);
        return false;
    }
    if (!GameServiceStore::isValidName(filename)) {
        failWith(SavedGameRequestStatus::BadInputError);
        return false;
    }
    switch (m_requestBehaviour) {
        case ServiceBehaviour::Hang: return false;
        case ServiceBehaviour::Fail: failWith(SavedGameRequestStatus::InternalError); return false;
        case ServiceBehaviour::Answer: break;
    }
    return true;
}

void GameService::open(const std::string& filename, DataSource /*source*/, ConflictResolutionStrategy strategy,
                       OpenCallback callback) {
    // The stand-in keeps no device cache: every source reads the store.
    auto fail = [callback](SavedGameRequestStatus status) {
        if (callback) callback(status, SavedGameMetadata{});
    };
    if (!admit("open", filename, fail)) return;
    // m_player can be dereferenced here because admit() refuses a call without a player.
    startOpen(m_player->id, filename, strategy, [callback](SavedGameRequestStatus status, const SavedGameMetadata& m) {
        if (callback) callback(status, m);
    });
}

void GameService::commitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                               std::vector<uint8_t> data, CommitCallback callback) {
    // The failure hands back the caller's own metadata, so game is copied into the callback.
    auto fail = [callback, game](SavedGameRequestStatus status) {
        if (callback) callback(status, game);
    };
    if (!admit("commit", game.filename, fail)) return;
    // Tested after admit(), so a closed game gets its BadInputError only when the service is set
    // to answer; under Hang it hears nothing.
    if (!game.isOpen) {
        post([fail] { fail(SavedGameRequestStatus::BadInputError); });
        return;
    }
    startCommit(m_player->id, game, update, std::move(data),
                [callback](SavedGameRequestStatus status, const SavedGameMetadata& m) {
                    if (callback) callback(status, m);
                });
}

void GameService::readBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    auto fail = [callback](SavedGameRequestStatus status) {
        // A failed read passes empty data, so the status is what tells it from an empty save.
        if (callback) callback(status, {});
    };
    if (!admit("read", game.filename, fail)) return;
    if (!game.isOpen) {
        post([fail] { fail(SavedGameRequestStatus::BadInputError); });
        return;
    }
    startRead(m_player->id, game, [callback](SavedGameRequestStatus status, const std::vector<uint8_t>& data) {
        if (callback) callback(status, data);
    });
}

// --- the folder service ------------------------------------------------------

void FolderGameService::startSignIn(SignInAnswer answer) {
    // The store is touched when the posted function runs, not during this call, so a service that
    // is gone by then does no work either.
    post([this, answer] {
        std::string error;
        auto player = store().signIn(&error);
        answer(std::move(player), error);
    });
}

void FolderGameService::startOpen(const std::string& playerId, const std::string& filename,
                                  ConflictResolutionStrategy strategy, OpenCallback answer) {
    // The captures are copies, since the references may be gone when this runs. The player is the
    // one signed in at the time of the call, even if another signs in before the answer.
    post([this, playerId, filename, strategy, answer] {
        auto opened = store().open(playerId, filename, strategy);
        answer(opened.status, opened.metadata);
    });
}

void FolderGameService::startCommit(const std::string& playerId, const SavedGameMetadata& game,
                                    const SavedGameMetadataUpdate& update, std::vector<uint8_t> data,
                                    CommitCallback answer) {
    // data is moved into the posted function, which spares a second copy of the save.
    post([this, playerId, game, update, data = std::move(data), answer] {
        auto committed = store().commit(playerId, game, update, data);
        answer(committed.status, committed.metadata);
    });
}

void FolderGameService::startRead(const std::string& playerId, const SavedGameMetadata& game, ReadCallback answer) {
    post([this, playerId, game, answer] {
        auto read = store().read(playerId, game);
        answer(read.status, read.data);
    });
}

}  // namespace engine::platform
