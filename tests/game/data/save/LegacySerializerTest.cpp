// The older keyed data store: its files, its reads and their failures, the
// user keys, the empty cloud blob, and the user objects over it.
#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"

#include <map>
#include <memory>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/json/Schema.h"
#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/save/DBHelper.h"
#include "game/data/save/DataSerializer.h"
#include "game/data/save/DatabaseManager.h"
#include "game/data/save/User.h"
#include "game/data/save/UserBase.h"
#include "game/data/save/UserDataSerializer.h"
#include "game/data/db/UserStatusDB.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/data/tables/TableFixture.h"
#include "game/data/save/SaveFile.h"

using engine::json::Json;
using engine::platform::Files;
using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {

// The order of the fields in the schema is the order of the members in the file, which the tests
// compare as text: gold, owner, items.
struct Purse : TLib::SerializeData {
    int gold = 0;
    std::string owner;
    std::map<int, int> items;
    static const engine::json::Schema<Purse>& schema() {
        static const auto s = engine::json::Schema<Purse>()
                                  .field("gold", &Purse::gold)
                                  .field("owner", &Purse::owner)
                                  .field("items", &Purse::items);
        return s;
    }
};

// Shares no member with Purse and serves to ask for an entry's data under the wrong class.
struct Badge : TLib::SerializeData {
    int level = 0;
    static const engine::json::Schema<Badge>& schema() {
        static const auto s = engine::json::Schema<Badge>().field("level", &Badge::level);
        return s;
    }
};

class PurseEntry : public DataSerializerData {
public:
    void initialize() override { ++initializes; }
    int initializes = 0;
};
class OtherEntry : public DataSerializerData {};

std::shared_ptr<Purse> purse(int gold, std::string owner, std::map<int, int> items = {}) {
    auto p = std::make_shared<Purse>();
    p->gold = gold;
    p->owner = std::move(owner);
    p->items = std::move(items);
    return p;
}

class LegacySerializer : public ::testing::Test {
protected:
    void SetUp() override {
        TLib::Console::reset();
        // The tests dereference the settings without a check. A fatal failure in SetUp keeps the
        // test body from running, so they never meet a null pointer.
        ASSERT_NE(AESSettings::instance(), nullptr);
    }
    // Builds the path on its own instead of asking the store, so that it can be held against
    // getKeyPath.
    std::filesystem::path file(const std::string& key) const { return h.dataDir() / (key + ".sav"); }
    // The JSON a file holds under the settings' db key pair.
    std::optional<Json> stored(const std::string& key) const {
        auto text = Files::read(file(key));
        // A missing file and one that does not decode both answer nullopt, so a test has to know
        // which of the two it expects.
        if (!text) return std::nullopt;
        const auto& pair = AESSettings::instance()->db();
        return SaveFile::decodeText(*text, pair.iv, pair.key);
    }
    // GoogleTest makes a new fixture object for each test, and the harness with it, before SetUp
    // runs.
    Harness h;
};

}  // namespace

TEST_F(LegacySerializer, SetDataMakesTheEntryOnceAndWritesTheEnvelopeOfItsJson) {
    DataSerializer store;
    LogCapture cap;
    EXPECT_FALSE(store.hasKey("Wallet"));
    // The additional parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    ASSERT_TRUE((store.setData<PurseEntry, Purse>("Wallet", purse(120, "Mira", {{3, 4}}))));
    EXPECT_TRUE(store.hasKey("Wallet"));
    EXPECT_EQ(store.getKeyPath("Wallet"), file("Wallet").string());
    EXPECT_TRUE(cap.contains("Save : Wallet"));

    auto json = stored("Wallet");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->dump(), R"({"gold":120,"owner":"Mira","items":{"3":4}})");

    Purse* held = store.getData<PurseEntry, Purse>("Wallet");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->gold, 120);
    // The same entry takes the next data: initialised once.
    ASSERT_TRUE((store.setData<PurseEntry, Purse>("Wallet", purse(5, "Mira"))));
    // The second setData replaced the data inside the existing entry, so the store still counts
    // one.
    EXPECT_EQ(store.count(), 1u);
    EXPECT_EQ((store.getData<PurseEntry, Purse>("Wallet")->gold), 5);
    EXPECT_EQ(stored("Wallet")->at("gold"), 5);

    // Asked as another kind of entry or data: nothing.
    EXPECT_EQ((store.getData<OtherEntry, Purse>("Wallet")), nullptr);
    EXPECT_EQ((store.getData<PurseEntry, Badge>("Wallet")), nullptr);
    EXPECT_EQ((store.getData<PurseEntry, Purse>("Nothing")), nullptr);
    // A write under the wrong data class is refused before it reaches the disk; the file still
    // holds the 5 from the last good write.
    EXPECT_FALSE((store.writeData<PurseEntry, Badge>("Wallet")));
    EXPECT_EQ(stored("Wallet")->at("gold"), 5);  // the file was not touched
}

TEST_F(LegacySerializer, ReadDataRestoresAWrittenFileAndDefaultsWithoutOne) {
    {
        // The first store is gone at the end of this block, so whatever the second one returns can
        // only have come from the file.
        DataSerializer first;
        first.setData<PurseEntry, Purse>("Wallet", purse(77, "Oda", {{1, 2}, {10, 20}}));
    }
    DataSerializer second;
    ASSERT_TRUE((second.readData<PurseEntry, Purse>("Wallet")));
    Purse* back = second.getData<PurseEntry, Purse>("Wallet");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->gold, 77);
    EXPECT_EQ(back->owner, "Oda");
    EXPECT_EQ(back->items, (std::map<int, int>{{1, 2}, {10, 20}}));

    // No file: a default entry, written at once.
    ASSERT_FALSE(second.hasKey("Fresh"));
    // True here does not mean that a file was found: a key without one also succeeds, with
    // defaults. A caller who needs to tell the two apart has to ask hasKey first, as the line
    // above does.
    ASSERT_TRUE((second.readData<PurseEntry, Purse>("Fresh")));
    EXPECT_EQ((second.getData<PurseEntry, Purse>("Fresh")->gold), 0);
    EXPECT_TRUE(second.hasKey("Fresh"));
    EXPECT_EQ(stored("Fresh")->dump(), R"({"gold":0,"owner":"","items":{}})");
}

TEST_F(LegacySerializer, AFileThatDoesNotReadIsKeptAndLeavesTheEntryAlone) {
    const auto& pair = AESSettings::instance()->db();
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each row fails at a different stage: no bytes at all, text that is not Base64, a text under
    // another key, and sound JSON whose gold is not a number.
    const Case cases[] = {
        {"empty", ""},
        {"not base64", "%%%"},
        {"other key pair", SaveFile::encodeText(R"({"gold":1})", pair.iv, savetest::kOtherKey)},
        {"wrong member type", SaveFile::encodeText(R"({"gold":"many"})", pair.iv, pair.key)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Files::writeAtomic(file("Wallet"), c.bytes, false));
        DataSerializer store;
        store.setData<PurseEntry, Purse>("Other", purse(3, "x"));
        LogCapture cap;
        EXPECT_FALSE((store.readData<PurseEntry, Purse>("Wallet")));
        EXPECT_TRUE(cap.contains("Failed DataSerializer, Wallet"));
        // All captured lines have the type Log. This store reports a bad file as a plain message,
        // where the database manager logs an exception.
        EXPECT_EQ(cap.count(engine::LogType::Log), cap.lines().size());  // the plain log
        EXPECT_EQ((store.getData<PurseEntry, Purse>("Wallet")), nullptr);
        // Not replaced by defaults.
        EXPECT_EQ(Files::read(file("Wallet")), c.bytes);
    }
}

TEST_F(LegacySerializer, KeysAreFileNamesOfTheDataFolderOnly) {
    DataSerializer store;
    // Each of these would leave the plain "key.sav" pattern: no name, the dot names, a separator
    // of either kind, or a drive prefix. The path comes back empty and nothing is written.
    for (const std::string key : {"", ".", "..", "../Escape", "a/b", "a\\b", "C:evil"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.getKeyPath(key), "");
        EXPECT_FALSE(store.hasKey(key));
        LogCapture cap;
        EXPECT_FALSE((store.setData<PurseEntry, Purse>(key, purse(1, "x"))));
        EXPECT_TRUE(cap.contains("not a file name"));
    }
    // "../Escape" would end up as Escape.sav in the parent folder, which the check for an empty
    // data folder below cannot see.
    EXPECT_FALSE(Files::exists(h.dataDir().parent_path() / "Escape.sav"));
    EXPECT_TRUE(std::filesystem::is_empty(h.dataDir()));
}

TEST_F(LegacySerializer, DisposeDropsTheEntriesAndKeepsTheFiles) {
    DataSerializer store;
    store.setData<PurseEntry, Purse>("Wallet", purse(9, "x"));
    store.Dispose();
    EXPECT_EQ(store.count(), 0u);
    EXPECT_EQ((store.getData<PurseEntry, Purse>("Wallet")), nullptr);
    // hasKey looks at the file and not at the entries, so it stays true after Dispose although
    // getData gives null.
    EXPECT_TRUE(store.hasKey("Wallet"));
}

TEST_F(LegacySerializer, UserKeysAreTheirNamesAndTheStoreIsEmptyUntilOneHasAFile) {
    EXPECT_EQ(*UserDataSerializer::keyName(eUserDataKey::Info), "Info");
    EXPECT_EQ(*UserDataSerializer::keyName(eUserDataKey::FishLine), "FishLine");
    EXPECT_EQ(*UserDataSerializer::keyName(eUserDataKey::EventMap), "EventMap");
    // A number without a name gives null. The lines above dereference the result directly only
    // because their keys are known to exist.
    EXPECT_EQ(UserDataSerializer::keyName(static_cast<eUserDataKey>(19)), nullptr);
    EXPECT_EQ(UserDataSerializer::keyName(static_cast<eUserDataKey>(-1)), nullptr);

    UserDataSerializer store;
    // A file under a name that is not a user key does not count.
    store.setData<PurseEntry, Purse>("Wallet", purse(1, "x"));
    // Static, so it judges by the files of the user keys in the data folder and not by what a
    // store holds. Wallet.sav exists at this point and is ignored.
    EXPECT_TRUE(UserDataSerializer::isDataEmpty());

    ASSERT_TRUE((store.setData<PurseEntry, Purse>(eUserDataKey::ShopFreeGold, purse(30, "shop"))));
    EXPECT_TRUE(Files::exists(file("ShopFreeGold")));
    // The same pointer from both calls shows that the key and its name lead to one entry, not to
    // two copies.
    EXPECT_EQ((store.getData<PurseEntry, Purse>("ShopFreeGold")),
              (store.getData<PurseEntry, Purse>(eUserDataKey::ShopFreeGold)));
    EXPECT_FALSE(UserDataSerializer::isDataEmpty());

    UserDataSerializer again;
    ASSERT_TRUE((again.readData<PurseEntry, Purse>(eUserDataKey::ShopFreeGold)));
    EXPECT_EQ((again.getData<PurseEntry, Purse>(eUserDataKey::ShopFreeGold)->gold), 30);

    LogCapture cap;
    // The number 40 has no key name, so there is no file name to write to; the call fails and logs
    // instead of falling back to some default key.
    EXPECT_FALSE((store.setData<PurseEntry, Purse>(static_cast<eUserDataKey>(40), purse(1, "x"))));
    EXPECT_TRUE(cap.contains("not a user data key"));
}

TEST_F(LegacySerializer, TheUserCloudBlobIsAnEmptyDatabaseListThatReadsBack) {
    UserDataSerializer store;
    const auto bytes = store.getCloudData();
    ASSERT_FALSE(bytes.empty());
    const auto& pair = AESSettings::instance()->db();
    auto json = SaveFile::decodeText(std::string(bytes.begin(), bytes.end()), pair.iv, pair.key);
    ASSERT_TRUE(json);
    EXPECT_EQ(json->dump(), R"({"databases":{}})");
    // An empty list is accepted here, whereas the database manager refuses a blob that lacks a
    // registered database.
    EXPECT_TRUE(store.setCloudData(bytes));

    LogCapture cap;
    // The same JSON as in the accepted blob and the same IV, so the key alone causes the refusal.
    const std::string foreign = SaveFile::encodeText(R"({"databases":{}})", pair.iv, savetest::kOtherKey);
    EXPECT_FALSE(store.setCloudData({foreign.begin(), foreign.end()}));
    EXPECT_FALSE(store.setCloudData({}));
    // Key pair and layout are right and only the class is unknown, which is enough to refuse the
    // blob.
    const std::string unknown =
        SaveFile::encodeText(R"({"databases":{"X":{"$type":"Nope, Assembly-Kelvar"}}})", pair.iv, pair.key);
    EXPECT_FALSE(store.setCloudData({unknown.begin(), unknown.end()}));
    // One message for each of the three refusals: the foreign key, no bytes, and the unknown
    // class.
    EXPECT_EQ(cap.count("Failed DataSerializer, CloudData"), 3u);
}

namespace {
// Makes the flag of the base class readable, so the test can see it change without going through
// User.
class LegacyUserBase : public UserBase {
public:
    bool initialized() const { return m_isInitialized; }
};
}  // namespace

TEST_F(LegacySerializer, TheUserRebuildsTheFishingStatusOnDeserialize) {
    ASSERT_TRUE(gametest::loadTables(h));  // the fixture's, even after a test that ran on the shipped ones
    savetest::freshManager<UserDatabaseManager>();
    auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status);
    ASSERT_NE(status, nullptr);
    // Kept before the cheat changes it, as the value that the rebuild has to bring back.
    const float power = status->power();
    status->setCheatPower(power + 100);
    status->setDamage();
    // Makes sure the damage took effect. With full bait the last comparison would hold even if
    // deserialize did nothing.
    ASSERT_LT(status->curBaitHp(), status->baitHp());

    User* user = User::instance();
    user->initialize();
    EXPECT_TRUE(user->isInitialized());
    // The store passed in is new and holds no entries, so the restored power and bait are not read
    // from it but worked out again.
    user->deserialize(UserDataSerializer(), false);
    EXPECT_FLOAT_EQ(status->power(), power);
    EXPECT_EQ(status->curBaitHp(), status->baitHp());

    LegacyUserBase base;
    EXPECT_FALSE(base.initialized());
    base.initialize();
    EXPECT_TRUE(base.initialized());
}
