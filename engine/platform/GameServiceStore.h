#pragma once
// The game service's storage: the account and the saved games in one folder,
// read and written at once (the services over it answer on later frames).
//
//   <root>/account.json                           {"id": "...", "name": "..."}
//   <root>/players/<id>/<game>/<version>.json     played time, description
//   <root>/players/<id>/<game>/<version>.bin      the game's bytes
//
// Every data folder pointed at the same root plays one more device of the
// same account. A commit replaces the version it was opened at; when another
// device replaced that version first, both new versions stay side by side (a
// conflict) until the next open resolves it. Names that reach a path (saved
// games, player ids read back from the folder or sent over a wire) must pass
// isValidName, so none can leave its folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

struct GamePlayer {
    std::string id;
    std::string name;
    std::string imageUrl;
};

enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
const char* toString(SavedGameRequestStatus status);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved };

struct SavedGameMetadata {
    std::string filename;
    bool isOpen = false;
    int64_t totalTimePlayedTicks = 0;  // 100 ns ticks
    std::string description;
    int64_t version = 0;  // the version it was opened at; 0 when the game had none
};

struct SavedGameMetadataUpdate {
    std::optional<int64_t> playedTimeTicks;
    std::optional<std::string> description;
};

class GameServiceStore {
public:
    static constexpr std::uintmax_t kMaxDataBytes = 16u << 20;

    explicit GameServiceStore(std::filesystem::path root) : m_root(std::move(root)) {}
    const std::filesystem::path& root() const { return m_root; }

    // The store's account, made on the first sign-in; nullopt (with the reason) when unreadable or unwritable.
    std::optional<GamePlayer> signIn(std::string* error = nullptr) const;

    struct Opened {
        SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
        SavedGameMetadata metadata;
    };
    // The current version (resolving a conflict by the strategy, the losers
    // removed), or a new game of version 0 when it has none.
    Opened open(const std::string& playerId, const std::string& filename, ConflictResolutionStrategy strategy) const;
    // Writes a new version from an opened game; the answer's metadata is the new version's, closed.
    Opened commit(const std::string& playerId, const SavedGameMetadata& opened, const SavedGameMetadataUpdate& update,
                  const std::vector<uint8_t>& data) const;
    struct Read {
        SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
        std::vector<uint8_t> data;
    };
    // The bytes of the version the game was opened at (none for version 0).
    Read read(const std::string& playerId, const SavedGameMetadata& opened) const;

    // The versions the game holds now, oldest first (more than one: a conflict).
    std::vector<SavedGameMetadata> versions(const std::string& playerId, const std::string& filename) const;

    // 1 to 100 characters of letters, digits, '_', '-' and '.', not starting with '.'.
    static bool isValidName(std::string_view name);

private:
    std::filesystem::path gameFolder(const std::string& playerId, const std::string& filename) const;
    std::filesystem::path m_root;
};

}  // namespace engine::platform
