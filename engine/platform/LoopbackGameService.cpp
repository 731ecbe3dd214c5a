/*
 * Plays the game service over HTTP: an operation becomes a web request under the base URL, and its
 * completion turns the HTTP status and body into the callback's answer. Sign-in has to come first,
 * as it stores the token that the saved-game requests send along. The version received from an
 * open travels back in the URL of a commit or a read. A completion that finds the service gone
 * gives no answer.
 */
#include "engine/platform/LoopbackGameService.h"

#include "engine/json/Schema.h"
#include "engine/platform/WebRequest.h"

namespace engine::platform {
namespace {

// The metadata of an answer; nullopt when it does not read.
std::optional<SavedGameMetadata> metadataOf(const WebResponse& response, const std::string& filename) {
    auto doc = json::parse(response.text(), nullptr);
    if (!doc || !doc->is_object()) return std::nullopt;
    const auto version = doc->find("version");
    const auto played = doc->find("playedTime");
    const auto description = doc->find("description");
    if (version == doc->end() || !version->is_number_integer() || played == doc->end() ||
        !played->is_number_integer() || description == doc->end() || !description->is_string())
        return std::nullopt;
    // The name is the one asked for, not one from the answer. isOpen stays false, so only
    // startOpen() hands out open metadata.
    SavedGameMetadata m;
    m.filename = filename;
    m.version = version->get<int64_t>();
    m.totalTimePlayedTicks = played->get<int64_t>();
    m.description = description->get<std::string>();
    return m;
}

}  // namespace

// Trailing slashes go because the paths appended later begin with one.
LoopbackGameService::LoopbackGameService(std::string baseUrl) : m_base(std::move(baseUrl)) {
    while (!m_base.empty() && m_base.back() == '/') m_base.pop_back();
}

bool LoopbackGameService::isLoopbackUrl(const std::string& url) {
    for (const char* prefix : {"http://127.0.0.1:", "http://localhost:", "http://[::1]:"}) {
        const std::string p(prefix);
        if (url.compare(0, p.size(), p) != 0) continue;
        // Only a port may follow, then the end or a path.
        size_t i = p.size();
        size_t digits = 0;
        while (i < url.size() && url[i] >= '0' && url[i] <= '9') ++i, ++digits;
        // After the prefix, "8080" and "8080/x" pass, while "", "123456" and "80@a" do not. An '@'
        // there would turn the text before it into user information and name another host.
        return digits > 0 && digits <= 5 && (i == url.size() || url[i] == '/');
    }
    return false;
}

std::string LoopbackGameService::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so a byte above 127 still gives a table index of 0 to 15 when shifted. A space
    // (0x20) becomes "%20", and a two-byte UTF-8 character becomes two such groups.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

SavedGameRequestStatus LoopbackGameService::statusOf(long httpStatus) {
    if (httpStatus >= 200 && httpStatus < 300) return SavedGameRequestStatus::Success;
    if (httpStatus == 0) return SavedGameRequestStatus::TimeoutError;
    if (httpStatus == 401) return SavedGameRequestStatus::AuthenticationError;
    if (httpStatus == 400) return SavedGameRequestStatus::BadInputError;
    // Everything else lands here, a 404 or a 500 as well as a redirect status.
    return SavedGameRequestStatus::InternalError;
}

void LoopbackGameService::startSignIn(SignInAnswer answer) {
    if (!isLoopbackUrl(m_base)) {
        // Posted rather than called, so that even this refusal arrives on a later frame.
        post([answer] { answer(std::nullopt, "the game service is reachable on loopback only"); });
        return;
    }
    WebRequestOptions options;
    options.method = "POST";
    options.timeoutSeconds = kRequestTimeOutSeconds;
    auto op = WebRequests::current().send(m_base + "/signin", options);
    // The request can outlive the service, so the handler holds it weakly and locks it before
    // using this. The service must be owned by a shared_ptr: otherwise the weak pointer is empty
    // and no answer comes.
    std::weak_ptr<GameService> self = weak_from_this();
    op->onCompleted([this, self, answer](AsyncOperation& done) {
        auto keep = self.lock();
        if (!keep) return;
        // The operation itself, not a capture of it: a handler held by its operation must not keep it alive.
        const WebResponse& r = static_cast<WebRequestOperation&>(done).response();
        // The body decides: without all three strings the sign-in fails, and the request's own
        // error, if there is one, is the reason given.
        auto doc = r.error.empty() ? json::parse(r.text(), nullptr) : std::nullopt;
        if (!doc || !doc->is_object() || !doc->contains("token") || !(*doc)["token"].is_string() ||
            !doc->contains("id") || !(*doc)["id"].is_string() || !doc->contains("name") ||
            !(*doc)["name"].is_string()) {
            answer(std::nullopt, r.error.empty() ? "the sign-in answer does not read" : r.error);
            return;
        }
        // Stored before the answer, so a callback that opens a game at once already sends the new
        // token.
        m_token = (*doc)["token"].get<std::string>();
        answer(GamePlayer{(*doc)["id"].get<std::string>(), (*doc)["name"].get<std::string>(), ""}, "");
    });
}

void LoopbackGameService::startOpen(const std::string& /*playerId*/, const std::string& filename,
                                    ConflictResolutionStrategy strategy, OpenCallback answer) {
    WebRequestOptions options;
    options.headers.push_back({"Authorization", "Bearer " + m_token});
    options.timeoutSeconds = kRequestTimeOutSeconds;
    const char* rule = strategy == ConflictResolutionStrategy::UseLongestPlaytime ? "longest" : "recent";
    // The name goes into the URL unencoded; the characters isValidName allows need no escaping.
    auto op = WebRequests::current().send(m_base + "/games/" + filename + "?strategy=" + rule, options);
    std::weak_ptr<GameService> self = weak_from_this();
    op->onCompleted([self, filename, answer](AsyncOperation& done) {
        if (!self.lock()) return;
        const WebResponse& r = static_cast<WebRequestOperation&>(done).response();
        SavedGameRequestStatus status = statusOf(r.status);
        auto m = status == SavedGameRequestStatus::Success ? metadataOf(r, filename) : std::nullopt;
        // A 2xx answer whose metadata does not read counts as a failure, so Success comes with a
        // version that a commit can name.
        if (status == SavedGameRequestStatus::Success && !m) status = SavedGameRequestStatus::InternalError;
        SavedGameMetadata opened = m.value_or(SavedGameMetadata{});
        // Set again because the fallback metadata has no name; a failed open still tells which
        // game it was for.
        opened.filename = filename;
        opened.isOpen = status == SavedGameRequestStatus::Success;
        answer(status, opened);
    });
}

void LoopbackGameService::startCommit(const std::string& /*playerId*/, const SavedGameMetadata& game,
                                      const SavedGameMetadataUpdate& update, std::vector<uint8_t> data,
                                      CommitCallback answer) {
    WebRequestOptions options;
    options.method = "POST";
    options.headers.push_back({"Authorization", "Bearer " + m_token});
    options.headers.push_back({"Content-Type", "application/octet-stream"});
    options.body.assign(data.begin(), data.end());
    options.timeoutSeconds = kRequestTimeOutSeconds;
    // The body holds only the game's bytes, so the version and the metadata update go in the
    // query.
    std::string url = m_base + "/games/" + game.filename + "/commit?version=" + std::to_string(game.version);
    if (update.playedTimeTicks) url += "&playedTime=" + std::to_string(*update.playedTimeTicks);
    // An unset description is left out, while an empty one is still sent as "description=", so the
    // two stay distinct.
    if (update.description) url += "&description=" + percentEncode(*update.description);
    auto op = WebRequests::current().send(url, options);
    std::weak_ptr<GameService> self = weak_from_this();
    op->onCompleted([self, game, answer](AsyncOperation& done) {
        if (!self.lock()) return;
        const WebResponse& r = static_cast<WebRequestOperation&>(done).response();
        SavedGameRequestStatus status = statusOf(r.status);
        auto m = status == SavedGameRequestStatus::Success ? metadataOf(r, game.filename) : std::nullopt;
        if (status == SavedGameRequestStatus::Success && !m) status = SavedGameRequestStatus::InternalError;
        // A failed commit hands back the metadata it was given, still open if it was. A successful
        // one gives the new version's, closed.
        answer(status, m.value_or(game));
    });
}

void LoopbackGameService::startRead(const std::string& /*playerId*/, const SavedGameMetadata& game,
                                    ReadCallback answer) {
    WebRequestOptions options;
    options.headers.push_back({"Authorization", "Bearer " + m_token});
    options.timeoutSeconds = kRequestTimeOutSeconds;
    // Sets the response limit to the largest game the store accepts, 16 MiB.
    options.maxResponseBytes = GameServiceStore::kMaxDataBytes;
    auto op = WebRequests::current().send(
        m_base + "/games/" + game.filename + "/data?version=" + std::to_string(game.version), options);
    std::weak_ptr<GameService> self = weak_from_this();
    op->onCompleted([self, answer](AsyncOperation& done) {
        if (!self.lock()) return;
        const WebResponse& r = static_cast<WebRequestOperation&>(done).response();
        const SavedGameRequestStatus status = statusOf(r.status);
        // The body of a failed answer is not game data, so the callback gets no bytes with the
        // status.
        answer(status, status == SavedGameRequestStatus::Success ? r.body : std::vector<uint8_t>{});
    });
}

}  // namespace engine::platform
