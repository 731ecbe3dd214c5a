/*
 * Turns four HTTP routes into calls on one store rooted at the given folder. A client posts to
 * /signin first and gets a random token; the game routes take it back in a Bearer header, and
 * serve() turns it into a player id before the route's own body runs. Open and commit answer the
 * saved game's metadata as JSON through answer(), while the data route answers the raw bytes. One
 * mutex is held for the whole of a request, so the token map and the store are used by one handler
 * at a time.
 */
#pragma once
// The game-service store served on a loopback port, as LoopbackGameService
// speaks to it: a test's stand-in for the service's servers.
#include <httplib.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "engine/json/Schema.h"
#include "engine/platform/GameServiceStore.h"
#include "tests/engine/platform/LoopbackServer.h"

namespace socialtest {

// The route handlers capture this, so the object has to stay where it was built; its mutex already
// rules out copying and moving.
class GameServiceServer {
public:
    explicit GameServiceServer(std::filesystem::path root) : m_store(std::move(root)) {
        using namespace engine::platform;
        auto& r = m_server.routes();
        r.Post("/signin", [this](const httplib::Request&, httplib::Response& res) {
            // Locks for itself, since a sign-in has no token yet and so can't go through serve().
            std::lock_guard lock(m_mutex);
            auto player = m_store.signIn();
            if (!player) {
                res.status = 500;
                return;
            }
            std::random_device device;
            std::string token;
            // Each pass appends one hex digit, giving a token of 32 characters; a draw of 26, for
            // example, is 10 modulo 16 and picks 'a'.
            for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[device() % 16];
            // Earlier tokens stay in the map, so a second sign-in does not cut off a client still
            // using the first one.
            m_tokens[token] = player->id;
            m_lastToken = token;
            engine::json::Json doc = engine::json::Json::object();
            doc["token"] = token;
            doc["id"] = player->id;
            doc["name"] = player->name;
            res.set_content(doc.dump(), "application/json");
        });
        r.Get(R"(/games/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, [&](const std::string& id, const std::string& name) {
                // Only the exact word "recent" selects the latest save; a missing or different
                // strategy means longest playtime.
                const auto strategy = req.get_param_value("strategy") == "recent"
                                          ? ConflictResolutionStrategy::UseMostRecentlySaved
                                          : ConflictResolutionStrategy::UseLongestPlaytime;
                answer(res, m_store.open(id, name, strategy));
            });
        });
        r.Post(R"(/games/([^/]+)/commit)", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, [&](const std::string& id, const std::string& name) {
                // No open handle is kept between requests: the opened game is rebuilt from the
                // name in the path and the version the client sends back.
                SavedGameMetadata opened;
                opened.filename = name;
                opened.isOpen = true;
                opened.version = number(req, "version").value_or(-1);
                SavedGameMetadataUpdate update;
                // An absent playedTime or description stays unset, so the store can tell "not
                // given" from zero or empty text.
                update.playedTimeTicks = number(req, "playedTime");
                if (req.has_param("description")) update.description = req.get_param_value("description");
                answer(res, m_store.commit(id, opened, update, {req.body.begin(), req.body.end()}));
            });
        });
        r.Get(R"(/games/([^/]+)/data)", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, [&](const std::string& id, const std::string& name) {
                SavedGameMetadata opened;
                opened.filename = name;
                opened.isOpen = true;
                opened.version = number(req, "version").value_or(-1);
                auto read = m_store.read(id, opened);
                if (read.status != SavedGameRequestStatus::Success) {
                    res.status = httpStatus(read.status);
                    return;
                }
                res.set_content(std::string(read.data.begin(), read.data.end()), "application/octet-stream");
            });
        });
    }

    std::string start() { return m_server.start(); }
    std::string lastToken() {
        std::lock_guard lock(m_mutex);
        return m_lastToken;
    }

private:
    // Checks the token before the name, so an unknown token gets 401 whatever the path holds. The
    // body runs with m_mutex held, and that mutex is not recursive: a body must not call
    // lastToken() or serve().
    template <class F>
    void serve(const httplib::Request& req, httplib::Response& res, F&& body) {
        std::lock_guard lock(m_mutex);
        const std::string auth = req.get_header_value("Authorization");
        const std::string prefix = "Bearer ";
        // A header shorter than the prefix compares unequal, so substr is reached only when there
        // are at least seven characters to skip.
        auto it = auth.compare(0, prefix.size(), prefix) == 0 ? m_tokens.find(auth.substr(prefix.size()))
                                                               : m_tokens.end();
        if (it == m_tokens.end()) {
            res.status = 401;
            return;
        }
        // The name came over the wire: checked before it becomes a folder name.
        const std::string name = req.matches.size() > 1 ? req.matches[1].str() : std::string();
        if (!engine::platform::GameServiceStore::isValidName(name)) {
            res.status = 400;
            return;
        }
        body(it->second, name);
    }
    // Takes the whole text or nothing: "12" uses both characters and gives 12, while "12x" stops
    // after two of three and gives no value. Text that is no number or is out of range makes stoll
    // throw, which also ends as no value.
    static std::optional<int64_t> number(const httplib::Request& req, const char* key) {
        if (!req.has_param(key)) return std::nullopt;
        try {
            size_t used = 0;
            const std::string text = req.get_param_value(key);
            const long long v = std::stoll(text, &used);
            if (used != text.size()) return std::nullopt;
            return v;
        } catch (...) {
            return std::nullopt;
        }
    }
    static int httpStatus(engine::platform::SavedGameRequestStatus status) {
        using engine::platform::SavedGameRequestStatus;
        switch (status) {
            case SavedGameRequestStatus::Success: return 200;
            case SavedGameRequestStatus::BadInputError: return 400;
            case SavedGameRequestStatus::AuthenticationError: return 401;
            default: return 500;
        }
    }
    static void answer(httplib::Response& res, const engine::platform::GameServiceStore::Opened& opened) {
        if (opened.status != engine::platform::SavedGameRequestStatus::Success) {
            res.status = httpStatus(opened.status);
            return;
        }
        engine::json::Json doc = engine::json::Json::object();
        doc["version"] = opened.metadata.version;
        doc["playedTime"] = opened.metadata.totalTimePlayedTicks;
        doc["description"] = opened.metadata.description;
        res.set_content(doc.dump(), "application/json");
    }

    engine::platform::GameServiceStore m_store;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_tokens;
    std::string m_lastToken;
    loopback::Server<> m_server;  // last: it stops (joins) before what its handlers use goes
};

}  // namespace socialtest
