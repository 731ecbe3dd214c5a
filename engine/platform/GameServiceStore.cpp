/*
 * Keeps one account and its saved games as plain files and answers every call at once, holding
 * nothing between calls but the root path. A saved game is a set of numbered versions, and listing
 * them is the shared step: open() picks the one to keep from the list, commit() the next number.
 * The metadata open() returns names the version that commit() and read() then act on, so it must
 * be handed back with isOpen still set. Names are checked before they become part of a path, and a
 * failure comes back as a status or an empty optional.
 */
#include "engine/platform/GameServiceStore.h"

#include <algorithm>
#include <random>
#include <system_error>

#include "engine/json/Schema.h"
#include "engine/platform/DataFolder.h"

namespace engine::platform {
namespace {

constexpr std::uintmax_t kMaxMetadataBytes = 64u << 10;

// A version's number from its file stem; 0 for anything else.
int64_t versionOf(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    // With at most 18 digits the sum below stays inside int64_t. "12" gives 12, while "", "1a" and
    // a stem of 19 digits give 0.
    if (stem.empty() || stem.size() > 18) return 0;
    int64_t v = 0;
    for (char c : stem) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Wants a JSON object with an integer playedTime and a string description; otherwise versions()
// leaves the file out. The version comes from the file's name, not its content, and isOpen stays
// false for open() to set.
std::optional<SavedGameMetadata> readMetadata(const std::filesystem::path& file, const std::string& filename) {
    auto text = Files::read(file, kMaxMetadataBytes);
    if (!text) return std::nullopt;
    auto doc = json::parse(*text, nullptr);
    if (!doc || !doc->is_object()) return std::nullopt;
    SavedGameMetadata m;
    m.filename = filename;
    m.version = versionOf(file);
    const auto played = doc->find("playedTime");
    const auto description = doc->find("description");
    if (played == doc->end() || !played->is_number_integer() || description == doc->end() || !description->is_string())
        return std::nullopt;
    m.totalTimePlayedTicks = played->get<int64_t>();
    m.description = description->get<std::string>();
    return m;
}

std::string newPlayerId() {
    // Drawn once per store, from the system's entropy: two stores never share an account by chance.
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 9);
    // "g" and 20 digits make 21 characters, which isValidName accepts when signIn() reads the
    // account back.
    std::string id = "g";
    for (int i = 0; i < 20; ++i) id += static_cast<char>('0' + digit(device));
    return id;
}

}  // namespace

const char* toString(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success: return "Success";
        case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
        case SavedGameRequestStatus::InternalError: return "InternalError";
        case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError: return "BadInputError";
    }
    return "InternalError";
}

bool GameServiceStore::isValidName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    // Neither kind of slash is in the set and a leading dot is refused, so a name is one path
    // component: "a..b" passes, ".." and "a/b" do not. The explicit ranges do not depend on the
    // locale.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// Joins the names as given, so callers check both with isValidName first.
std::filesystem::path GameServiceStore::gameFolder(const std::string& playerId, const std::string& filename) const {
    return m_root / "players" / playerId / filename;
}

std::optional<GamePlayer> GameServiceStore::signIn(std::string* error) const {
    const auto file = m_root / "account.json";
    // An account file that is there but does not read is an error and is left as it is. Writing a
    // new one would draw another player id, and the games under the old id's folder would no
    // longer be found.
    if (Files::exists(file)) {
        auto text = Files::read(file, kMaxMetadataBytes);
        auto doc = text ? json::parse(*text, nullptr) : std::nullopt;
        if (doc && doc->is_object() && doc->contains("id") && (*doc)["id"].is_string() && doc->contains("name") &&
            (*doc)["name"].is_string()) {
            GamePlayer player{(*doc)["id"].get<std::string>(), (*doc)["name"].get<std::string>(), ""};
            if (isValidName(player.id)) return player;
        }
        if (error) *error = "the account file of the game service cannot be read";
        return std::nullopt;
    }
    GamePlayer player{newPlayerId(), "Player", ""};
    json::Json doc = json::Json::object();
    doc["id"] = player.id;
    doc["name"] = player.name;
    std::error_code ec;
    std::filesystem::create_directories(m_root, ec);
    // create_directories sets no error when the folder already exists. The player is returned only
    // once the account is on disk, or the next sign-in would draw a different id.
    if (ec || !Files::writeAtomic(file, doc.dump(), false)) {
        if (error) *error = "the account of the game service cannot be written";
        return std::nullopt;
    }
    return player;
}

std::vector<SavedGameMetadata> GameServiceStore::versions(const std::string& playerId,
                                                          const std::string& filename) const {
    std::vector<SavedGameMetadata> out;
    if (!isValidName(playerId) || !isValidName(filename)) return out;
    std::error_code ec;
    const auto folder = gameFolder(playerId, filename);
    // A missing folder sets ec at once, so a game that was never saved gives an empty list. An
    // error while listing ends the loop with the versions found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& path = it->path();
        // 0 means a game without versions, so a file named 0.json is passed over like any stray
        // name.
        if (path.extension() != ".json" || versionOf(path) == 0) continue;
        // A version is whole once its metadata stands: the data is written first.
        if (auto m = readMetadata(path, filename)) out.push_back(*m);
    }
    // Numbers are compared, not names, so 10 comes after 9.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.version < b.version; });
    return out;
}

GameServiceStore::Opened GameServiceStore::open(const std::string& playerId, const std::string& filename,
                                                ConflictResolutionStrategy strategy) const {
    Opened result;
    if (!isValidName(playerId) || !isValidName(filename)) {
        result.status = SavedGameRequestStatus::BadInputError;
        return result;
    }
    auto all = versions(playerId, filename);
    result.status = SavedGameRequestStatus::Success;
    result.metadata.filename = filename;
    result.metadata.isOpen = true;
    // A new game succeeds with version 0, and nothing is created on disk before its first commit.
    if (all.empty()) return result;
    auto winner = all.begin();
    // With version 3 at 500 ticks and version 4 at 200, UseLongestPlaytime keeps 3 and
    // UseMostRecentlySaved keeps 4. At equal ticks both keep 4, as the list is in ascending order.
    for (auto it = all.begin(); it != all.end(); ++it) {
        // Ties go to the later version, so the answer never depends on listing order.
        const bool better = strategy == ConflictResolutionStrategy::UseLongestPlaytime
                                ? it->totalTimePlayedTicks >= winner->totalTimePlayedTicks
                                : it->version >= winner->version;
        if (better) winner = it;
    }
    const auto folder = gameFolder(playerId, filename);
    for (const auto& m : all) {
        if (m.version == winner->version) continue;
        const std::string stem = std::to_string(m.version);
        // The .json goes first because versions() lists by it: a stop between the two removals
        // leaves an unlisted .bin, not a listed version without data.
        Files::remove(folder / (stem + ".json"));
        Files::remove(folder / (stem + ".bin"));
    }
    result.metadata = *winner;
    result.metadata.isOpen = true;
    return result;
}

GameServiceStore::Opened GameServiceStore::commit(const std::string& playerId, const SavedGameMetadata& opened,
                                                  const SavedGameMetadataUpdate& update,
                                                  const std::vector<uint8_t>& data) const {
    Opened result;
    // The metadata of a commit's answer is closed, so a second commit needs another open() first.
    if (!isValidName(playerId) || !isValidName(opened.filename) || !opened.isOpen || opened.version < 0 ||
        data.size() > kMaxDataBytes) {
        result.status = SavedGameRequestStatus::BadInputError;
        return result;
    }
    const auto folder = gameFolder(playerId, opened.filename);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The status is still InternalError here, the default of Opened, as it is when a write below
    // fails.
    if (ec) return result;
    const auto all = versions(playerId, opened.filename);
    // Counts from the highest version present, not from the opened one. If two devices both opened
    // 3, the first writes 4 and removes 3; the second finds 4 and writes 5, so neither overwrites
    // the other.
    int64_t next = 1;
    for (const auto& m : all) next = std::max(next, m.version + 1);

    // Starting from the opened metadata lets a field the update leaves unset keep its value.
    SavedGameMetadata written = opened;
    written.isOpen = false;
    written.version = next;
    if (update.playedTimeTicks) written.totalTimePlayedTicks = *update.playedTimeTicks;
    if (update.description) written.description = *update.description;
    json::Json doc = json::Json::object();
    doc["playedTime"] = written.totalTimePlayedTicks;
    doc["description"] = written.description;
    const std::string stem = std::to_string(next);
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    // If either write fails, the opened version has not been touched yet and still stands.
    if (!Files::writeAtomic(folder / (stem + ".bin"), bytes, false) ||
        !Files::writeAtomic(folder / (stem + ".json"), doc.dump(), false))
        return result;
    // The version this commit was opened at is replaced; when another device
    // replaced it first, that device's version stays beside this one.
    if (opened.version > 0) {
        const std::string base = std::to_string(opened.version);
        Files::remove(folder / (base + ".json"));
        Files::remove(folder / (base + ".bin"));
    }
    result.status = SavedGameRequestStatus::Success;
    result.metadata = written;
    return result;
}

GameServiceStore::Read GameServiceStore::read(const std::string& playerId, const SavedGameMetadata& opened) const {
    Read result;
    if (!isValidName(playerId) || !isValidName(opened.filename) || !opened.isOpen || opened.version < 0) {
        result.status = SavedGameRequestStatus::BadInputError;
        return result;
    }
    // Version 0 has no .bin to look for; Success with no bytes tells a new game from a failed
    // read.
    if (opened.version == 0) {
        result.status = SavedGameRequestStatus::Success;
        return result;
    }
    const auto file = gameFolder(playerId, opened.filename) / (std::to_string(opened.version) + ".bin");
    auto text = Files::read(file, kMaxDataBytes);
    // Gone since the open: another device committed over it.
    if (!text) return result;
    result.status = SavedGameRequestStatus::Success;
    result.data.assign(text->begin(), text->end());
    return result;
}

}  // namespace engine::platform
