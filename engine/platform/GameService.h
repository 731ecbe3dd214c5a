#pragma once
// The platform game service: sign-in and saved games. No phone service
// exists here; the stand-in keeps its account and saved games in a folder
// store (GameServiceStore), by default "gameservice" in the data folder. The
// store's folder can be set (the launcher's --game-service-dir), so two data
// folders sharing one store play two devices of one account; or the store
// can be served on a loopback port and reached over HTTP
// (LoopbackGameService).
//
// Requests are made and answered on the main thread, never inside the call:
// on a later frame. The client must be initialised with saved games enabled
// before it opens one. A player is signed in only when authenticate() is
// asked; nothing signs in by itself. For tests the sign-in and the
// saved-game requests can each be told to fail or to hang (never answer),
// and every call is recorded (names only: never data or credentials).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GameServiceStore.h"
#include "engine/platform/Social.h"

namespace engine::platform {

struct GameServiceConfig {
    bool enableSavedGames = false;
};

enum class ServiceBehaviour { Answer, Fail, Hang };

class GameService : public SocialService, public std::enable_shared_from_this<GameService> {
public:
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<uint8_t>&)>;

    void initializeInstance(const GameServiceConfig& config);
    bool isInitialized() const { return m_initialized; }
    const GameServiceConfig& config() const { return m_config; }
    // The client's own log lines (calls and answers, at debug level).
    void setDebugLogEnabled(bool enabled) { m_debugLog = enabled; }
    bool debugLogEnabled() const { return m_debugLog; }

    // The engine's social interface: the local user is the signed-in player.
    void authenticate(AuthenticateCallback callback) override;
    bool authenticated() const override { return m_player.has_value(); }
    SocialProfile localUser() const override;
    const std::optional<GamePlayer>& player() const { return m_player; }

    void open(const std::string& filename, DataSource source, ConflictResolutionStrategy strategy,
              OpenCallback callback);
    void commitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, std::vector<uint8_t> data,
                      CommitCallback callback);
    void readBinaryData(const SavedGameMetadata& game, ReadCallback callback);

    // Tests: what the next sign-ins and saved-game requests do.
    void setSignInBehaviour(ServiceBehaviour behaviour) { m_signInBehaviour = behaviour; }
    void setRequestBehaviour(ServiceBehaviour behaviour) { m_requestBehaviour = behaviour; }
    // "authenticate", "open WavemoorData_001", "commit WavemoorData_001", "read WavemoorData_001".
    const std::vector<std::string>& recorded() const { return m_recorded; }
    void clearRecorded() { m_recorded.clear(); }

    // The service in use: a folder service over storeFolder() until another is set.
    static GameService& current();
    static std::shared_ptr<GameService> currentShared();
    // nullptr puts a fresh folder service back.
    static void set(std::shared_ptr<GameService> service);
    // The folder of the default service's store: the one set, else "gameservice" in the data folder.
    static void setStoreFolder(std::optional<std::filesystem::path> folder);
    static std::filesystem::path storeFolder();

protected:
    // Each hook answers through its callback exactly once, on a later frame
    // (post() defers), unless the service cannot answer at all.
    using SignInAnswer = std::function<void(std::optional<GamePlayer> player, const std::string& error)>;
    virtual void startSignIn(SignInAnswer answer) = 0;
    virtual void startOpen(const std::string& playerId, const std::string& filename,
                           ConflictResolutionStrategy strategy, OpenCallback answer) = 0;
    virtual void startCommit(const std::string& playerId, const SavedGameMetadata& game,
                             const SavedGameMetadataUpdate& update, std::vector<uint8_t> data,
                             CommitCallback answer) = 0;
    virtual void startRead(const std::string& playerId, const SavedGameMetadata& game, ReadCallback answer) = 0;
    // Runs fn on the main thread in a later frame, while this service lives.
    void post(std::function<void()> fn);
    void debugLog(const std::string& line) const;

private:
    // The saved-game request's common checks; false when it was answered (or hangs) here.
    bool admit(const std::string& call, const std::string& filename, std::function<void(SavedGameRequestStatus)> fail);

    GameServiceConfig m_config;
    bool m_initialized = false;
    bool m_debugLog = false;
    std::optional<GamePlayer> m_player;
    ServiceBehaviour m_signInBehaviour = ServiceBehaviour::Answer;
    ServiceBehaviour m_requestBehaviour = ServiceBehaviour::Answer;
    std::vector<std::string> m_recorded;
};

// The stand-in over a folder store on this machine.
class FolderGameService : public GameService {
public:
    // No folder: GameService::storeFolder() at each request.
    explicit FolderGameService(std::optional<std::filesystem::path> folder = std::nullopt)
        : m_folder(std::move(folder)) {}

protected:
    void startSignIn(SignInAnswer answer) override;
    void startOpen(const std::string& playerId, const std::string& filename, ConflictResolutionStrategy strategy,
                   OpenCallback answer) override;
    void startCommit(const std::string& playerId, const SavedGameMetadata& game,
                     const SavedGameMetadataUpdate& update, std::vector<uint8_t> data,
                     CommitCallback answer) override;
    void startRead(const std::string& playerId, const SavedGameMetadata& game, ReadCallback answer) override;

private:
    GameServiceStore store() const { return GameServiceStore(m_folder ? *m_folder : GameService::storeFolder()); }
    std::optional<std::filesystem::path> m_folder;
};

}  // namespace engine::platform
