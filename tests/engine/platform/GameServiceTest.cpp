// The game-service stand-in: the folder store's versions and conflicts, the
// names it lets reach a path, and the service's answers on later frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/GameService.h"
#include "engine/testing/Harness.h"

using namespace engine::platform;

namespace {

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The description is derived from the ticks, 20 giving "t20", so a test can see that both fields
// came from the same commit.
SavedGameMetadataUpdate played(int64_t ticks) {
    SavedGameMetadataUpdate u;
    u.playedTimeTicks = ticks;
    u.description = "t" + std::to_string(ticks);
    return u;
}

// A service set up as the game sets it up, signed in.
std::shared_ptr<FolderGameService> signedIn(engine::testing::Harness& h, const std::filesystem::path& folder) {
    auto service = std::make_shared<FolderGameService>(folder);
    GameServiceConfig config;
    config.enableSavedGames = true;
    service->initializeInstance(config);
    bool answered = false;
    service->authenticate([&](bool ok, const std::string&) { answered = ok; });
    // The sign-in answer arrives on a later frame. Running that frame here also means the callback
    // fires while the local flag it captured still exists.
    h.runFrame();
    EXPECT_TRUE(answered);
    return service;
}

}  // namespace

// Two devices open the same version and both commit: both versions stay
// until the next open keeps the one with the longer played time (the later
// commit on a tie) and removes the other.
TEST(GameServiceStore, AConflictKeepsTheLongestPlayedTime) {
    engine::testing::Harness h;
    struct Case {
        int64_t first, second;
        const char* kept;
    };
    // The value 1LL << 60 needs the full 64 bits: its low 32 bits are all zero, so a narrowed
    // comparison would let 5 win.
    const std::vector<Case> cases = {
        {100, 200, "second"}, {200, 100, "first"}, {150, 150, "second"}, {0, 1, "second"}, {1LL << 60, 5, "first"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " vs " + std::to_string(c.second));
        // Each case has its own folder, store0 to store4, so versions left by one cannot count in
        // another.
        GameServiceStore store(h.dataDir() / ("store" + std::to_string(n++)));
        auto player = store.signIn();
        ASSERT_TRUE(player);
        auto base = store.commit(player->id, store.open(player->id, "Game", {}).metadata, played(1), bytes("base"));
        ASSERT_EQ(base.status, SavedGameRequestStatus::Success);
        // This one result plays both devices: the two commits below pass the same metadata and so
        // name the same base version.
        const auto openedByBoth = store.open(player->id, "Game", ConflictResolutionStrategy::UseLongestPlaytime);
        ASSERT_EQ(openedByBoth.metadata.version, base.metadata.version);
        store.commit(player->id, openedByBoth.metadata, played(c.first), bytes("first"));
        store.commit(player->id, openedByBoth.metadata, played(c.second), bytes("second"));
        // The first commit replaces the base. The second names a version that is no longer there,
        // so it is added beside the first and does not overwrite it.
        ASSERT_EQ(store.versions(player->id, "Game").size(), 2u);

        const auto opened = store.open(player->id, "Game", ConflictResolutionStrategy::UseLongestPlaytime);
        ASSERT_EQ(opened.status, SavedGameRequestStatus::Success);
        // The winner is checked by its time and then by its data, because in the 150 against 150
        // case the time alone cannot tell which commit was kept.
        EXPECT_EQ(opened.metadata.totalTimePlayedTicks, std::max(c.first, c.second));
        EXPECT_EQ(store.read(player->id, opened.metadata).data, bytes(c.kept));
        EXPECT_EQ(store.versions(player->id, "Game").size(), 1u) << "the losing version is removed";
    }
}

TEST(GameServiceStore, ACommitReplacesTheVersionItWasOpenedAt) {
    engine::testing::Harness h;
    GameServiceStore store(h.dataDir() / "store");
    auto player = store.signIn();
    ASSERT_TRUE(player);
    // Opening a name that was never saved creates no error: it gives version 0, and reading it
    // gives empty data.
    auto fresh = store.open(player->id, "Game", {});
    EXPECT_EQ(fresh.metadata.version, 0);
    EXPECT_TRUE(store.read(player->id, fresh.metadata).data.empty());
    store.commit(player->id, fresh.metadata, played(10), bytes("one"));
    // Opens again before committing, so the commit names the current version and replaces it.
    // Reusing the metadata from the first open would leave two versions, as in the conflict test.
    store.commit(player->id, store.open(player->id, "Game", {}).metadata, played(20), bytes("two"));
    auto all = store.versions(player->id, "Game");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].totalTimePlayedTicks, 20);
    EXPECT_EQ(all[0].description, "t20");
    // A second sign-in on the same folder is the same account.
    EXPECT_EQ(store.signIn()->id, player->id);
    // A new store object finds the same id, so the identity comes from the folder and not from
    // memory.
    EXPECT_EQ(GameServiceStore(h.dataDir() / "store").signIn()->id, player->id);
}

// Saved-game names and player ids become folder names: anything that could
// leave the store, hide or be read as a path is refused and writes nothing.
TEST(GameServiceStore, NamesThatCouldLeaveTheFolderAreRefused) {
    engine::testing::Harness h;
    const auto root = h.dataDir() / "store";
    GameServiceStore store(root);
    auto player = store.signIn();
    ASSERT_TRUE(player);
    // The length passed for the "nul" entry keeps the zero byte inside the string, which would
    // otherwise end at "nul". The 101 letters are one more than the limit, and the last entry
    // holds bytes outside ASCII.
    const std::vector<std::string> bad = {"", "..", "../escape", "a/b", "a\\b", ".hidden", "/abs", "x y",
                                          std::string(101, 'a'), std::string("nul\0x", 5), "caf\xc3\xa9"};
    for (const auto& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(GameServiceStore::isValidName(name));
        EXPECT_EQ(store.open(player->id, name, {}).status, SavedGameRequestStatus::BadInputError);
        // Metadata filled in by hand has not been through open(), so commit and read have to check
        // the name themselves and cannot rely on an earlier refusal.
        SavedGameMetadata forged;
        forged.filename = name;
        forged.isOpen = true;
        EXPECT_EQ(store.commit(player->id, forged, played(1), bytes("x")).status,
                  SavedGameRequestStatus::BadInputError);
        EXPECT_EQ(store.read(player->id, forged).status, SavedGameRequestStatus::BadInputError);
        SavedGameMetadata good;
        good.filename = "Game";
        good.isOpen = true;
        // Here the filename is good and the bad string is the player id, which must pass the same
        // check.
        EXPECT_EQ(store.commit(name, good, played(1), bytes("x")).status, SavedGameRequestStatus::BadInputError);
    }
    EXPECT_TRUE(GameServiceStore::isValidName("WavemoorData_001"));
    // 100 characters is the longest accepted name, one fewer than the refused entry in the list
    // above.
    EXPECT_TRUE(GameServiceStore::isValidName(std::string(100, 'a')));
    // These are two places where "../escape" could land if it were joined to a path: beside the
    // store and inside the player's folder.
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "escape"));
    EXPECT_FALSE(std::filesystem::exists(root / "players" / player->id / "escape"));
    // An account file edited to point elsewhere is not followed.
    std::filesystem::create_directories(root);
    Files::writeAtomic(root / "account.json", R"({"id":"../../x","name":"P"})", false);
    std::string error;
    // The id in the file is checked when it is read back. Sign-in then gives no player and
    // explains why through the error text.
    EXPECT_FALSE(store.signIn(&error));
    EXPECT_FALSE(error.empty());
}

TEST(GameService, AnswersComeOnALaterFrame) {
    engine::testing::Harness h;
    auto service = signedIn(h, h.dataDir() / "store");
    // An empty optional means no answer yet, which a plain status with a default value could not
    // express.
    std::optional<SavedGameRequestStatus> status;
    SavedGameMetadata opened;
    service->open("Game", DataSource::ReadNetworkOnly, ConflictResolutionStrategy::UseLongestPlaytime,
                  [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
                      status = s;
                      opened = m;
                  });
    EXPECT_FALSE(status) << "never inside the call";
    h.runFrame();
    ASSERT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_TRUE(opened.isOpen);
    // Cleared so that the answer to open cannot be taken for the answer to the commit.
    status.reset();
    service->commitUpdate(opened, played(7), bytes("data"), [&](SavedGameRequestStatus s, const SavedGameMetadata&) {
        status = s;
    });
    EXPECT_FALSE(status);
    h.runFrame();
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
    // The list starts with the sign-in made by signedIn() and keeps the requests in the order they
    // were made.
    EXPECT_EQ(service->recorded(), (std::vector<std::string>{"authenticate", "open Game", "commit Game"}));
}

// What each request answers before it reaches the store.
TEST(GameService, RequestsTheServiceCannotServeFail) {
    engine::testing::Harness h;
    struct Case {
        const char* what;
        bool initialise, savedGames, signIn;
        ServiceBehaviour behaviour;
        std::optional<SavedGameRequestStatus> expected;  // nullopt: never answered
    };
    // The first case is also not signed in, yet it expects InternalError, so the missing
    // initialisation is reported ahead of the missing sign-in. The last case has everything in
    // place and shows that the failures above come from the one setting each changes.
    const std::vector<Case> cases = {
        {"not initialised", false, false, false, ServiceBehaviour::Answer, SavedGameRequestStatus::InternalError},
        {"saved games off", true, false, true, ServiceBehaviour::Answer, SavedGameRequestStatus::InternalError},
        {"not signed in", true, true, false, ServiceBehaviour::Answer, SavedGameRequestStatus::AuthenticationError},
        {"told to fail", true, true, true, ServiceBehaviour::Fail, SavedGameRequestStatus::InternalError},
        {"told to hang", true, true, true, ServiceBehaviour::Hang, std::nullopt},
        {"served", true, true, true, ServiceBehaviour::Answer, SavedGameRequestStatus::Success},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto service = std::make_shared<FolderGameService>(h.dataDir() / "store");
        if (c.initialise) {
            GameServiceConfig config;
            config.enableSavedGames = c.savedGames;
            service->initializeInstance(config);
        }
        if (c.signIn) {
            // Sign-in works without a callback, so the state is read from authenticated() after a
            // frame has passed.
            service->authenticate(nullptr);
            h.runFrame();
            EXPECT_TRUE(service->authenticated());
        }
        // Set after the sign-in, so that Fail and Hang act on the open request alone.
        service->setRequestBehaviour(c.behaviour);
        std::optional<SavedGameRequestStatus> status;
        service->open("Game", DataSource::ReadNetworkOnly, ConflictResolutionStrategy::UseLongestPlaytime,
                      [&](SavedGameRequestStatus s, const SavedGameMetadata&) { status = s; });
        // One frame is enough for a normal answer. Thirty give a late one time to arrive, so an
        // empty status in the hang case means more than a short wait.
        h.runFrames(30);
        EXPECT_EQ(status, c.expected);
    }
}

TEST(GameService, SignInFailsOrHangsWhenToldTo) {
    engine::testing::Harness h;
    for (auto behaviour : {ServiceBehaviour::Fail, ServiceBehaviour::Hang}) {
        auto service = std::make_shared<FolderGameService>(h.dataDir() / "store");
        service->initializeInstance({});
        service->setSignInBehaviour(behaviour);
        int answers = 0;
        // Starts as true so that the check below proves the callback passed false. In the hang
        // case it is never changed, which is why it is checked only after an answer.
        bool success = true;
        service->authenticate([&](bool ok, const std::string&) {
            ++answers;
            success = ok;
        });
        h.runFrames(30);
        // Counting the calls shows that a failure is answered exactly once over the 30 frames, and
        // a hang not at all.
        EXPECT_EQ(answers, behaviour == ServiceBehaviour::Fail ? 1 : 0);
        EXPECT_FALSE(service->authenticated());
        if (answers) {
            EXPECT_FALSE(success);
        }
    }
    // Both loops use the same folder, so this one check covers both behaviours: a sign-in that
    // does not succeed must not create an account.
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "store" / "account.json"));
}
