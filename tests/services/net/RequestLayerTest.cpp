// The virtual server over the preference store, and the sealed envelope.
#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/platform/Preferences.h"
#include "engine/testing/Harness.h"
#include "framework/core/io/Base64.h"
#include "services/net/ServerManager.h"
#include "services/net/VirtualServer.h"

using engine::platform::Preferences;

namespace {

// Runs a virtual server inside the test process: the manager passes a packet to a protocol
// handler, which changes databases in memory and marks them, and the marked ones reach Preferences
// only if the reply carries no error. The server loads its databases from Preferences while it is
// created, so a test that needs a given stored state writes it first. After each request a frame
// is run before the reply is looked at. Export and import pass through the same sealed envelope
// that the last test exercises by itself.
class VirtualManager : public TLib::ServerManager<VirtualManager> {};

struct CoinDB : TLib::IVirtualDB {
    // The default of 0 differs from the 10 that initialize() sets, so a stored 10 shows that
    // initialize() ran.
    int coins = 0;
    bool checked = false;
    std::string getName() const override { return "CoinDB"; }
    void initialize() override { coins = 10; }
    void checkMembers() override { checked = true; }
    void write(nlohmann::ordered_json& j) const override { j["coins"] = coins; }
    // at() throws when the key is missing, so an entry without coins is never taken for zero
    // coins.
    void read(const nlohmann::ordered_json& j) override { coins = j.at("coins").get<int>(); }
};

// Inherits everything but the name, so both databases start at 10 and change alike while being
// stored under two separate names.
struct GemDB : CoinDB {
    std::string getName() const override { return "GemDB"; }
};

class GameVirtualServer : public TLib::VirtualServer {
public:
    std::shared_ptr<CoinDB> coinDB, gemDB;

protected:
    void createDBs() override {
        coinDB = createDB<CoinDB>("CoinDB");
        gemDB = createDB<GemDB>("GemDB");
    }
    void addProtocols() override;
};

// Protocol 5 spends coins and gems: it marks both, then fails when asked to.
class Spend : public TLib::Protocol {
public:
    // The server receives this handler in addProtocols(), so the handler keeps a plain reference;
    // a shared pointer back would make an ownership cycle.
    explicit Spend(GameVirtualServer& s) : m_server(s) {}
    std::shared_ptr<TLib::S2C> process(const std::string& packet) override {
        auto j = nlohmann::json::parse(packet);
        // The coins are taken before the outcome is known and nothing puts them back on failure,
        // so memory can run ahead of the store.
        m_server.coinDB->coins -= 1;
        m_server.gemDB->coins -= 1;
        m_server.addUpdateDB(m_server.coinDB);
        m_server.addUpdateDB(m_server.gemDB);
        // Marks the coin database a second time on purpose: a duplicate mark must not disturb the
        // result.
        m_server.addUpdateDB(m_server.coinDB);
        const std::string how = j.value("how", "");
        // Thrown after the marks are set, so the test covers a handler that breaks with changes
        // still waiting to be stored.
        if (how == "throw") throw std::runtime_error("handler broke");
        auto r = std::make_shared<TLib::S2C>(5);
        // Error 3 is an ordinary reply that reports failure, unlike the exception above, which
        // reaches the caller as -1.
        r->error = how == "fail" ? 3 : 0;
        return r;
    }

private:
    GameVirtualServer& m_server;
};

// Defined below Spend because make_shared needs the complete type. The 5 must match the number
// SpendPacket sends.
void GameVirtualServer::addProtocols() { addProtocol(5, std::make_shared<Spend>(*this)); }

struct SpendPacket : TLib::C2S {
    SpendPacket(std::string h) : TLib::C2S(5), how(std::move(h)) {}
    void write(nlohmann::ordered_json& j) const override {
        // The base part goes first; how is then added to the same object for Spend to read.
        C2S::write(j);
        j["how"] = how;
    }
    std::string how;
};

int storedCoins(const std::string& name) {
    // With exceptions off, a text that does not parse gives a discarded value, which is no object.
    // An absent entry, a broken one and one without coins therefore all come out as -1.
    auto j = nlohmann::json::parse(Preferences::getString(name), nullptr, false);
    return j.is_object() ? j.value("coins", -1) : -1;
}

// Keys are handed over as Base64 text; this one decodes to 16 bytes.
const std::string kKey = TLib::Base64::encode(std::string(16, 'q'));

}  // namespace

TEST(VirtualServer, StoresMarkedDatabasesOnlyWhenTheRequestSucceeds) {
    engine::testing::Harness h;
    auto* manager = VirtualManager::instance();
    auto* server = manager->createServer<GameVirtualServer>(VirtualManager::eType::Virtual);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(storedCoins("CoinDB"), 10) << "a new database is stored at once";
    EXPECT_NE(Preferences::getString("CoinDB").find('\n'), std::string::npos) << "indented JSON";

    struct Case {
        const char* how;
        int error;
        // The server lives through all three cases, so memory goes 10, 9, 8, 7 while the store
        // stays at 10 until the third case succeeds and writes 7.
        int storedAfter;
    };
    // Every failure leaves the store as it was; a success stores both marked databases.
    for (const Case& c : {Case{"fail", 3, 10}, Case{"throw", -1, 10}, Case{"ok", 0, 7}}) {
        SCOPED_TRACE(c.how);
        SpendPacket packet(c.how);
        // A list rather than one value, so a reply that never comes or comes twice fails the
        // comparison too.
        std::vector<int> errors;
        engine::testing::LogCapture log;
        manager->request(VirtualManager::eType::Virtual, packet,
                         [&](std::shared_ptr<TLib::S2C> r) { errors.push_back(r->error); });
        h.runFrame();
        EXPECT_EQ(errors, std::vector<int>{c.error});
        EXPECT_EQ(storedCoins("CoinDB"), c.storedAfter);
        EXPECT_EQ(storedCoins("GemDB"), c.storedAfter);
        if (c.error != 0) {
            EXPECT_TRUE(log.contains("Protocol error"));
        }
    }
}

TEST(VirtualServer, AStoredDatabaseIsReadBackAndChecked) {
    engine::testing::Harness h;
    Preferences::setString("CoinDB", R"({"coins": 42})");
    Preferences::setString("GemDB", "not json");
    auto* server = VirtualManager::instance()->createServer<GameVirtualServer>(VirtualManager::eType::Virtual);
    EXPECT_EQ(server->coinDB->coins, 42);
    EXPECT_TRUE(server->coinDB->checked);
    EXPECT_EQ(server->gemDB->coins, 10) << "an unreadable entry is made anew";
    // A second server of the same type is refused with null while the first one exists.
    EXPECT_EQ(VirtualManager::instance()->createServer<GameVirtualServer>(VirtualManager::eType::Virtual), nullptr);
}

TEST(VirtualServer, AnUnknownProtocolAnswersMinusOne) {
    engine::testing::Harness h;
    auto* manager = VirtualManager::instance();
    manager->createServer<GameVirtualServer>(VirtualManager::eType::Virtual);
    // Only protocol 5 has a handler, so 99 finds none.
    TLib::C2S packet(99);
    std::vector<int> errors;
    engine::testing::LogCapture log;
    manager->request(VirtualManager::eType::Virtual, packet,
                     [&](std::shared_ptr<TLib::S2C> r) { errors.push_back(r->error); });
    h.runFrame();
    EXPECT_EQ(errors, std::vector<int>{-1});
    EXPECT_TRUE(log.contains("Failed VirtualServer.update(), 99 protocol don't exist"));
}

TEST(VirtualServer, AnImportIsCheckedWholeBeforeAnythingIsStored) {
    engine::testing::Harness h;
    auto* server = VirtualManager::instance()->createServer<GameVirtualServer>(VirtualManager::eType::Virtual);
    const std::string exported = server->getAllDbData({"CoinDB", "GemDB"}, "", kKey);
    ASSERT_FALSE(exported.empty());
    // The export above holds 10 for both. Storing 1 and 2 now lets the checks tell an untouched
    // store from an imported one.
    Preferences::setString("CoinDB", R"({"coins": 1})");
    Preferences::setString("GemDB", R"({"coins": 2})");

    auto seal = [](const std::string& text) { return TLib::Server::seal(text, kKey); };
    std::string tampered = exported;
    // Picks B when the character is already A, so the text surely changes while its length stays
    // the same.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string data;
        std::string key;
    };
    // In the third case the good entry comes first with 5 coins: an import that stored entries as
    // it went would leave 5 in CoinDB before it met the broken GemDB entry.
    const Case bad[] = {
        {"tampered", tampered, kKey},
        {"another key", exported, TLib::Base64::encode(std::string(16, 'z'))},
        {"a bad entry after a good one",
         seal(R"({"datas":[{"dbName":"CoinDB","dbData":"{\"coins\":5}"},{"dbName":"GemDB","dbData":"[oops"}]})"), kKey},
        {"an entry without a name", seal(R"({"datas":[{"dbName":"CoinDB","dbData":"{}"},{"dbData":"{}"}]})"), kKey},
        {"no list", seal(R"({"other":1})"), kKey},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(server->setAllDbData(c.data, "", c.key));
        EXPECT_EQ(storedCoins("CoinDB"), 1);
        EXPECT_EQ(storedCoins("GemDB"), 2);
    }
    // The same export with the right key is accepted, so the earlier refusals came from the
    // altered data or key.
    EXPECT_TRUE(server->setAllDbData(exported, "", kKey));
    EXPECT_EQ(storedCoins("CoinDB"), 10);
    EXPECT_EQ(storedCoins("GemDB"), 10);
}

TEST(ServerEnvelope, EachSealHasItsOwnNonceAndOnlyTheRightKeyOpensIt) {
    const std::string a = TLib::Server::seal("{\"pid\":1}", kKey);
    const std::string b = TLib::Server::seal("{\"pid\":1}", kKey);
    EXPECT_NE(a, b);
    EXPECT_EQ(TLib::Server::open(a, kKey), "{\"pid\":1}");
    // A well-formed key of the right length that is simply the wrong one gives an empty string,
    // not an exception.
    EXPECT_EQ(TLib::Server::open(a, TLib::Base64::encode(std::string(16, 'w'))), "");
    EXPECT_EQ(TLib::Server::open("", kKey), "");
    EXPECT_EQ(TLib::Server::seal("x", ""), "") << "no key, no envelope";
    // This key is valid Base64 but decodes to only 7 bytes, and sealing refuses it with an empty
    // result.
    EXPECT_EQ(TLib::Server::seal("x", TLib::Base64::encode(std::string(7, 'k'))), "");
}
