// The cloud save through the game's social manager over the game-service
// stand-in: sign-in on demand, the save, load and saved time, the answers
// of failures, requests made during a sign-in and a sign-in that never answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/GameService.h"
#include "engine/platform/Reachability.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "services/social/GameSocialFaceBook.h"
#include "services/social/GameSocialGoogle.h"
#include "services/social/GameSocialManager.h"

using namespace engine::platform;
using ePlatform = TLib::ePlatform;

namespace {

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Records what one request was answered. The callbacks capture this, so an Answer has to outlive
// its request and must not be copied in between. The starting values are ones no test here expects
// as an answer: a result still NotLogin or ticks still -1 means the callback never ran, and a
// count above 1 means it ran twice.
struct Answer {
    int count = 0;
    eSocialResult result = eSocialResult::NotLogin;
    std::vector<uint8_t> data;
    int64_t ticks = -1;

    GameSocialManager::ResultCallback onResult() {
        return [this](eSocialResult r) {
            ++count;
            result = r;
        };
    }
    GameSocialManager::DataCallback onData() {
        return [this](eSocialResult r, const std::vector<uint8_t>& d) {
            ++count;
            result = r;
            data = d;
        };
    }
    GameSocialManager::TimeCallback onTime() {
        return [this](eSocialResult r, int64_t t) {
            ++count;
            result = r;
            ticks = t;
        };
    }
};

// A folder service whose sign-in answers only when the test says, and whose
// reads answer what the test scripts.
class ScriptedGameService : public FolderGameService {
public:
    using FolderGameService::FolderGameService;
    // Read when a sign-in starts. Clearing it later does not let go of an answer already held;
    // only releaseSignIn() does that.
    bool holdSignIn = false;
    std::optional<std::pair<SavedGameRequestStatus, std::vector<uint8_t>>> readAnswer;

    // Empties m_held before passing the answer on, so a sign-in started from inside that answer
    // can be held without being wiped afterwards. With nothing held it does nothing, and
    // holdSignIn keeps its value, so a following sign-in is held too.
    void releaseSignIn() {
        auto answer = std::move(m_held);
        m_held = nullptr;
        if (answer) FolderGameService::startSignIn(std::move(answer));
    }

protected:
    void startSignIn(SignInAnswer answer) override {
        if (holdSignIn) m_held = std::move(answer);
        else FolderGameService::startSignIn(std::move(answer));
    }
    // Only the read step is scripted; the open before it still goes to the folder service. The
    // scripted pair is copied into the posted call, so changing or resetting readAnswer before
    // that call runs does not alter the answer under way.
    void startRead(const std::string& playerId, const SavedGameMetadata& game, ReadCallback answer) override {
        if (!readAnswer) return FolderGameService::startRead(playerId, game, std::move(answer));
        auto scripted = *readAnswer;
        post([answer, scripted] { answer(scripted.first, scripted.second); });
    }

private:
    SignInAnswer m_held;
};

// Gives each test a reachable network, a fresh scripted service and a manager with its platforms
// made, but nobody signed in. The service is installed before the manager is asked for, so the
// platforms find the scripted one when they start.
class CloudSave : public ::testing::Test {
protected:
    void SetUp() override {
        Reachability::setOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        service = std::make_shared<ScriptedGameService>();
        GameService::set(service);
        social = GameSocialManager::instance();
        ASSERT_NE(social, nullptr);
        social->initActivePlatforms();
    }
    // The override is global state and would otherwise carry over into the next test.
    void TearDown() override { Reachability::setOverride(std::nullopt); }

    GameSocialGoogle* google() const { return social->getPlatform<GameSocialGoogle>(ePlatform::Google); }
    // True as soon as one answer has come, false when the frames run out first. It does not notice
    // a second answer, so tests that care check count as well.
    bool answered(const Answer& a, int frames = 10) {
        return h.runUntil([&] { return a.count > 0; }, frames);
    }

    // Declared first so that it is built before and destroyed after the service pointer below it.
    engine::testing::Harness h;
    std::shared_ptr<ScriptedGameService> service;
    GameSocialManager* social = nullptr;
};

}  // namespace

TEST_F(CloudSave, StartUpMakesThePlatformsAndSignsNobodyIn) {
    EXPECT_EQ(social->activePlatforms(), (std::vector<ePlatform>{ePlatform::Google, ePlatform::FaceBook}));
    ASSERT_NE(google(), nullptr);
    EXPECT_NE(social->getPlatform<TLib::SocialFaceBook>(ePlatform::FaceBook), nullptr);
    EXPECT_EQ(google()->entity()->parent(), social->entity());
    EXPECT_EQ(google()->entity()->name(), "GameSocialGoogle");
    // A repeated call must leave the two platforms as they are and not make them again.
    social->initActivePlatforms();
    EXPECT_EQ(social->activePlatforms().size(), 2u) << "once";
    // Frames are run so that a sign-in put off to a later frame would show up in recorded() too.
    h.runFrames(5);
    EXPECT_TRUE(service->recorded().empty());
    EXPECT_TRUE(service->isInitialized());
    EXPECT_TRUE(service->config().enableSavedGames);
    EXPECT_EQ(&Social::active(), service.get()) << "the game service is the engine's social platform";
    EXPECT_EQ(social->getLoggedInCount(), 0);
    EXPECT_FALSE(social->isLogining());
}

// The first request signs in; the bytes come back unchanged; the saved time
// is the save moment in ticks since year 1, and a second save replaces both.
TEST_F(CloudSave, ASaveIsLoadedBackWithItsSaveMoment) {
    // With the clock standing still, the commit that happens some frames after saveData gets
    // exactly the moment set here, and the ticks can be compared for equality.
    h.setClockFollowsFrames(false);
    const engine::DateTime first(2026, 6, 1, 9, 30, 0);
    h.setNow(first);
    Answer save;
    social->saveData(save.onResult(), bytes("blob-one"));
    EXPECT_EQ(save.count, 0) << "answered on a later frame";
    EXPECT_TRUE(social->isLogining());
    ASSERT_TRUE(answered(save));
    EXPECT_EQ(save.result, eSocialResult::Success);
    EXPECT_EQ(save.count, 1);
    EXPECT_TRUE(social->isLoggedIn(ePlatform::Google));
    EXPECT_EQ(social->getLoggedInPlatforms(), std::vector<ePlatform>{ePlatform::Google});
    EXPECT_FALSE(social->isAllLoggedIn());
    // The first save goes through the steps in this order, and nothing is read along the way.
    EXPECT_EQ(service->recorded(),
              (std::vector<std::string>{"authenticate", "open WavemoorData_001", "commit WavemoorData_001"}));

    Answer time;
    social->getSavedDataTime(time.onTime());
    ASSERT_TRUE(answered(time));
    EXPECT_EQ(time.result, eSocialResult::Success);
    EXPECT_EQ(time.ticks, first.ticks());

    const engine::DateTime second = first.add(engine::TimeSpan::fromHours(3));
    h.setNow(second);
    Answer again;
    social->saveData(again.onResult(), bytes("blob-two"));
    ASSERT_TRUE(answered(again));
    EXPECT_EQ(again.result, eSocialResult::Success);

    // Only the second blob may come back: the first was replaced, not kept beside it.
    Answer load;
    social->loadData(load.onData());
    ASSERT_TRUE(answered(load));
    EXPECT_EQ(load.result, eSocialResult::Success);
    EXPECT_EQ(load.data, bytes("blob-two"));
    Answer later;
    social->getSavedDataTime(later.onTime());
    ASSERT_TRUE(answered(later));
    EXPECT_EQ(later.ticks, second.ticks());
    // Signed in once, for the whole run; the store is the data folder's by default.
    size_t signIns = 0;
    // Each comparison adds 0 or 1, so the sum is the number of sign-ins among all recorded calls.
    for (const auto& r : service->recorded()) signIns += r == "authenticate";
    EXPECT_EQ(signIns, 1u);
    EXPECT_EQ(GameService::storeFolder(), h.dataDir() / "gameservice");
    // A second store object over the same folder looks at the files directly. Two saves leaving
    // one version shows that the later one, made over the opened game, replaced the earlier one
    // and left no conflict.
    EXPECT_EQ(GameServiceStore(GameService::storeFolder()).versions(service->player()->id, "WavemoorData_001").size(),
              1u);
}

// The store starts empty, so signing in and opening succeed and only the data is missing. The
// ticks go from -1 to 0, which shows the callback set them.
TEST_F(CloudSave, ASavedGameWithoutDataAnswersNoCloudData) {
    Answer load;
    social->loadData(load.onData());
    ASSERT_TRUE(answered(load));
    EXPECT_EQ(load.result, eSocialResult::NoCloudData);
    EXPECT_TRUE(load.data.empty());
    Answer time;
    social->getSavedDataTime(time.onTime());
    ASSERT_TRUE(answered(time));
    EXPECT_EQ(time.result, eSocialResult::NoCloudData);
    EXPECT_EQ(time.ticks, 0);
}

TEST_F(CloudSave, OfflineEveryRequestAnswersInternetReachableAtOnceWithoutSigningIn) {
    Reachability::setOverride(NetworkReachability::NotReachable);
    Answer save, load, time;
    social->saveData(save.onResult(), bytes("x"));
    social->loadData(load.onData());
    social->getSavedDataTime(time.onTime());
    // No frame has run since the calls, so a count of 1 means the answer came from inside each
    // call.
    for (const Answer* a : {&save, &load, &time}) {
        EXPECT_EQ(a->count, 1);
        EXPECT_EQ(a->result, eSocialResult::InternetReachable);
    }
    EXPECT_TRUE(load.data.empty());
    EXPECT_EQ(time.ticks, 0);
    // Gives a delayed sign-in the chance to happen before checking that none was recorded.
    h.runFrames(5);
    EXPECT_TRUE(service->recorded().empty());
}

// The read's status and data decide the load's answer; an open that fails
// fails the save and the load, and gives the saved time NoCloudData.
TEST_F(CloudSave, TheReadAndTheOpenDecideTheAnswers) {
    struct Case {
        SavedGameRequestStatus status;
        std::string data;
        eSocialResult load;
        eSocialResult time;
    };
    // A load needs both a good status and data, while the saved time looks only at whether data
    // came. So InternalError with "data" fails the load but still gives a time, and empty data
    // means NoCloudData for both, whatever the status.
    const std::vector<Case> cases = {
        {SavedGameRequestStatus::Success, "data", eSocialResult::Success, eSocialResult::Success},
        {SavedGameRequestStatus::Success, "", eSocialResult::NoCloudData, eSocialResult::NoCloudData},
        {SavedGameRequestStatus::InternalError, "data", eSocialResult::Fail, eSocialResult::Success},
        {SavedGameRequestStatus::InternalError, "", eSocialResult::NoCloudData, eSocialResult::NoCloudData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(toString(c.status)) + " '" + c.data + "'");
        service->readAnswer = std::make_pair(c.status, bytes(c.data));
        // New in each round, so the counts start from zero and answered() can't be satisfied by
        // the round before.
        Answer load, time;
        social->loadData(load.onData());
        ASSERT_TRUE(answered(load));
        EXPECT_EQ(load.result, c.load);
        EXPECT_EQ(load.data, c.load == eSocialResult::Success ? bytes(c.data) : std::vector<uint8_t>{});
        social->getSavedDataTime(time.onTime());
        ASSERT_TRUE(answered(time));
        EXPECT_EQ(time.result, c.time);
    }
    // The script has to go first, so that the failures below come from the service's own
    // behaviour. The player is already signed in from the rounds above, which means it is the open
    // that fails and not the sign-in.
    service->readAnswer.reset();
    service->setRequestBehaviour(ServiceBehaviour::Fail);
    Answer save, load, time;
    social->saveData(save.onResult(), bytes("x"));
    ASSERT_TRUE(answered(save));
    EXPECT_EQ(save.result, eSocialResult::Fail);
    social->loadData(load.onData());
    ASSERT_TRUE(answered(load));
    EXPECT_EQ(load.result, eSocialResult::Fail);
    social->getSavedDataTime(time.onTime());
    ASSERT_TRUE(answered(time));
    EXPECT_EQ(time.result, eSocialResult::NoCloudData);
    EXPECT_EQ(time.ticks, 0);
    // One answer for each of the three requests, none of them repeated.
    EXPECT_EQ(save.count + load.count + time.count, 3);
}

// A refused sign-in fails the request and leaves a guest of the platform
// whose id is a random number of exactly eight digits.
TEST_F(CloudSave, AFailedSignInLeavesAGuestWithAnEightDigitId) {
    service->setSignInBehaviour(ServiceBehaviour::Fail);
    std::vector<std::string> ids;
    // Fixed seeds make the ids repeatable from run to run; several are tried so that an id too
    // short or with a leading zero has more chances to show.
    for (uint32_t seed : {1u, 2u, 77u, 4242u, 99999u}) {
        SCOPED_TRACE(seed);
        engine::Random::seed(seed);
        // Each round is a fresh platform, as a fresh run would have.
        engine::destroyImmediate(social->entity());
        // The service is installed again before the new manager is made, in the same order as in
        // SetUp.
        GameService::set(service);
        social = GameSocialManager::instance();
        social->initActivePlatforms();
        Answer save;
        social->saveData(save.onResult(), bytes("x"));
        ASSERT_TRUE(answered(save));
        EXPECT_EQ(save.result, eSocialResult::Fail);
        EXPECT_FALSE(social->isLogining());
        auto user = social->getUser(ePlatform::Google);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->platform(), ePlatform::Google);
        EXPECT_EQ(user->name(), "Guest");
        EXPECT_TRUE(user->imageUrl().empty());
        ASSERT_EQ(user->id().size(), 8u) << user->id();
        // Eight digits without a leading zero puts the id between 10000000 and 99999999.
        EXPECT_NE(user->id()[0], '0');
        EXPECT_EQ(user->id().find_first_not_of("0123456789"), std::string::npos);
        ids.push_back(user->id());
    }
    // std::unique only finds equal neighbours, so the ids are sorted first; if it returns the end,
    // all five differ.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "random, not one fixed id";

    // A later sign-in that succeeds replaces the guest.
    service->setSignInBehaviour(ServiceBehaviour::Answer);
    // Capture begins before the request, so it holds what is logged while the signed-in player
    // takes the guest's place.
    engine::testing::LogCapture log;
    Answer save;
    social->saveData(save.onResult(), bytes("x"));
    ASSERT_TRUE(answered(save));
    EXPECT_EQ(save.result, eSocialResult::Success);
    EXPECT_EQ(social->getUser(ePlatform::Google)->id(), service->player()->id);
    EXPECT_TRUE(log.contains("Assertion failed"));
}

// A request made while a sign-in is under way is answered Fail at once; the
// request that started the sign-in keeps its callback and data and completes.
TEST_F(CloudSave, ARequestDuringASignInIsAnsweredAndTheFirstStillCompletes) {
    // Has to be set before the first request, because that request is what starts the sign-in.
    service->holdSignIn = true;
    Answer first;
    social->saveData(first.onResult(), bytes("first"));
    h.runFrames(5);
    ASSERT_TRUE(social->isLogining());
    Answer save, load, time;
    social->saveData(save.onResult(), bytes("second"));
    social->loadData(load.onData());
    social->getSavedDataTime(time.onTime());
    // Checked without running a frame: all three were turned away inside their own calls and not
    // queued behind the sign-in.
    for (const Answer* a : {&save, &load, &time}) {
        EXPECT_EQ(a->count, 1);
        EXPECT_EQ(a->result, eSocialResult::Fail);
    }
    size_t signIns = 0;
    for (const auto& r : service->recorded()) signIns += r == "authenticate";
    EXPECT_EQ(signIns, 1u) << "no second sign-in";

    service->releaseSignIn();
    ASSERT_TRUE(answered(first));
    EXPECT_EQ(first.result, eSocialResult::Success);
    EXPECT_EQ(first.count, 1);
    Answer check;
    // Loading "first" shows that the refused save did not overwrite the data waiting for the
    // sign-in.
    social->loadData(check.onData());
    ASSERT_TRUE(answered(check));
    EXPECT_EQ(check.data, bytes("first"));
    EXPECT_EQ(save.count + load.count + time.count, 3) << "nobody answered twice";
}

// A sign-in that never answers gives up after its real-time limit, with game
// time stopped (the option window's wait screen stops it); the caller is
// answered once and a later request signs in again.
TEST_F(CloudSave, AHangingSignInTimesOutOnRealTime) {
    service->setSignInBehaviour(ServiceBehaviour::Hang);
    // With game time stopped, a limit counted in scaled time would never be reached.
    engine::Time::setTimeScale(0.f);
    Answer load;
    social->loadData(load.onData());
    // The frames below last 0.1 seconds, so ten of them make one second; a limit of 30 seconds,
    // for example, would be 300 frames. The first run ends one second before the limit and the
    // second ends one second after it, which leaves room for rounding in the summed frame times.
    const int limitFrames = static_cast<int>(GameSocialGoogle::kLoginTimeOutSeconds * 10);
    h.runFrames(limitFrames - 10, 0.1f);
    EXPECT_EQ(load.count, 0);
    EXPECT_TRUE(social->isLogining());
    h.runFrames(20, 0.1f);
    EXPECT_EQ(load.count, 1);
    EXPECT_EQ(load.result, eSocialResult::Fail);
    EXPECT_FALSE(social->isLogining());
    ASSERT_NE(social->getUser(ePlatform::Google), nullptr);
    EXPECT_EQ(social->getUser(ePlatform::Google)->name(), "Guest");

    service->setSignInBehaviour(ServiceBehaviour::Answer);
    Answer again;
    social->loadData(again.onData());
    ASSERT_TRUE(answered(again));
    // NoCloudData is the good outcome here: the new sign-in worked and the store is empty. Fail
    // would mean the time-out had left the platform stuck.
    EXPECT_EQ(again.result, eSocialResult::NoCloudData);
    EXPECT_EQ(load.count, 1);
}

// The service's answer after the time-out is not reported a second time,
// but the player it signed in stays signed in.
TEST_F(CloudSave, ASignInAnsweredAfterItsTimeOutIsNotReportedAgain) {
    service->holdSignIn = true;
    Answer save;
    social->saveData(save.onResult(), bytes("x"));
    // One second past the limit, so the time-out has already answered while the service's own
    // answer is still held.
    h.runFrames(static_cast<int>(GameSocialGoogle::kLoginTimeOutSeconds * 10) + 10, 0.1f);
    ASSERT_EQ(save.count, 1);
    EXPECT_EQ(save.result, eSocialResult::Fail);
    // Delivers the original sign-in's answer late. The caller has had its Fail, so the count has
    // to stay at 1.
    service->releaseSignIn();
    h.runFrames(5);
    EXPECT_EQ(save.count, 1);
    EXPECT_TRUE(social->isLoggedIn(ePlatform::Google));
    EXPECT_EQ(social->getUser(ePlatform::Google)->id(), service->player()->id);
    Answer next;
    // holdSignIn is still true, so a new sign-in would be held and this save would get no answer.
    // Its success shows that the late sign-in is the one being used.
    social->saveData(next.onResult(), bytes("y"));
    ASSERT_TRUE(answered(next));
    EXPECT_EQ(next.result, eSocialResult::Success);
}

// Two devices commit over the same opened version; the load that follows
// gets the copy with the longer played time, that is the later save moment.
TEST_F(CloudSave, ConflictingSavesResolveToTheLongestPlayedTime) {
    struct Case {
        int64_t a, b;
        const char* kept;
    };
    // On equal times the copy committed second is kept. The last round also commits 5 over a game
    // saved at 2000 and expects 5 back, so only the two conflicting copies compete and not the
    // version they were made from.
    const std::vector<Case> cases = {{1000, 2000, "b"}, {2000, 1000, "a"}, {5, 5, "b"}};
    Answer warm;
    social->getSavedDataTime(warm.onTime());  // signs in
    ASSERT_TRUE(answered(warm));
    const std::string id = service->player()->id;
    // Works on the same folder as the service and plays both devices, without going through the
    // manager.
    GameServiceStore store(GameService::storeFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        // Opened once and used for both commits, which is what makes the second a conflict.
        // Opening again between them would make it an ordinary save over the first.
        const auto opened = store.open(id, "WavemoorData_001", {}).metadata;
        SavedGameMetadataUpdate ua, ub;
        ua.playedTimeTicks = c.a;
        ub.playedTimeTicks = c.b;
        store.commit(id, opened, ua, bytes("a"));
        store.commit(id, opened, ub, bytes("b"));
        Answer load, time;
        social->loadData(load.onData());
        ASSERT_TRUE(answered(load));
        EXPECT_EQ(load.data, bytes(c.kept));
        social->getSavedDataTime(time.onTime());
        ASSERT_TRUE(answered(time));
        EXPECT_EQ(time.ticks, std::max(c.a, c.b));
    }
}
