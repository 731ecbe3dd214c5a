// Saves killed at every step of a write and at random moments, and
// recoveries from ".bak" killed at every step: the next start, with the
// game's own loader, loses nothing but the save that was in progress, finds
// every file readable again, and never an empty ".bak".
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "engine/testing/Harness.h"
#include "game/data/save/SaveFile.h"
#include "tests/game/data/save/SaveFileFixtures.h"

using namespace savetest;
using engine::platform::Files;

namespace {

// Runs fn in a child process that is killed at its n-th write step (from 1);
// answers whether the kill came before fn was done.
bool killedAtStep(int n, const std::function<void()>& fn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int seen = 0;
        Files::setStepObserver([&seen, n](std::string_view, const std::filesystem::path&) {
            if (++seen == n) ::raise(SIGKILL);
        });
        fn();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct Values {
    int count;
    int level;
};

// What a start finds: the folder is checked first, then loaded by the game's own loader.
Values startAndCheck(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (name.ends_with(".bak")) {
            EXPECT_GT(entry.file_size(), 0u) << name << " is empty";
        }
    }
    auto* m = freshManager<TestDBManager>();
    m->loadAllDB();
    // Every file reads again after the load: none is left damaged.
    for (const char* name : {"Form", "Other"}) {
        std::string reason;
        auto text = Files::read(savePath(name));
        EXPECT_TRUE(text && SaveFile::decodeText(*text, kIV, kKey, &reason)) << name << ": " << reason;
    }
    return {m->getDB<FormDB>("Form")->count, m->getDB<OtherDB>("Other")->level};
}

void setBoth(int value) {
    auto* m = TestDBManager::instance();
    m->getDB<FormDB>("Form")->count = value;
    m->getDB<OtherDB>("Other")->level = value;
}

}  // namespace

TEST(SaveCrash, AKillAtEveryStepOfASaveLosesOnlyTheSaveInProgress) {
    struct Case {
        const char* name;
        std::function<void()> save;
    };
    const std::vector<Case> cases = {
        {"one database", [] { TestDBManager::instance()->getDB<FormDB>("Form")->save(); }},
        {"all databases", [] { TestDBManager::instance()->saveAllDB(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        freshManager<TestDBManager>();
        setBoth(1);
        TestDBManager::instance()->saveAllDB();
        TestDBManager::instance()->saveAllDB();  // files and backups
        Values committed = startAndCheck(h.dataDir());
        int kills = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE("killed at step " + std::to_string(step));
            const int next = committed.count + 1;
            const bool killed = killedAtStep(step, [&] {
                setBoth(next);
                c.save();
            });
            const Values found = startAndCheck(h.dataDir());
            EXPECT_TRUE(found.count == committed.count || found.count == next) << found.count;
            EXPECT_TRUE(found.level == committed.level || found.level == next) << found.level;
            if (!killed) {
                EXPECT_EQ(found.count, next);  // a save that ran through is there
                break;
            }
            ++kills;
            committed = found;
        }
        EXPECT_GE(kills, 6);  // every step of at least one file was hit
    }
}

TEST(SaveCrash, AKillAtARandomMomentLosesOnlyTheSaveInProgress) {
    engine::testing::Harness h;
    freshManager<TestDBManager>();
    setBoth(1);
    TestDBManager::instance()->saveAllDB();
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> pause(100, 4000);
    Values previous{1, 1};
    int start = 2;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            for (int value = start;; ++value) {
                setBoth(value);
                TestDBManager::instance()->saveAllDB();
                if (::write(pipeFds[1], &value, sizeof value) != sizeof value) ::_exit(1);
            }
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        int done = start - 1, value = 0;
        while (::read(pipeFds[0], &value, sizeof value) == sizeof value) done = value;
        ::close(pipeFds[0]);

        // Each file holds the last value saved in full, or the one in progress.
        // When no save of this round ran through, a file may still hold the
        // value from before the round, if the last round's kill came first.
        const Values found = startAndCheck(h.dataDir());
        const bool ranThrough = done >= start;
        auto sound = [&](int value, int before) {
            return ranThrough ? (value == done || value == done + 1) : (value == before || value == start);
        };
        EXPECT_TRUE(sound(found.count, previous.count)) << found.count << " after " << done;
        EXPECT_TRUE(sound(found.level, previous.level)) << found.level << " after " << done;
        previous = found;
        start = std::max(found.count, found.level) + 1;
    }
}

TEST(SaveCrash, AKillAtEveryStepOfARecoveryFromTheBackupLosesNothing) {
    int kills = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        engine::testing::Harness h;
        freshManager<TestDBManager>();
        setBoth(2);
        TestDBManager::instance()->saveAllDB();
        setBoth(3);
        TestDBManager::instance()->saveAllDB();  // files hold 3, backups 2
        const std::string damaged = "damaged bytes";
        writeRaw(savePath("Form"), damaged);

        const bool killed = killedAtStep(step, [] { freshManager<TestDBManager>()->loadAllDB(); });
        const Values found = startAndCheck(h.dataDir());
        EXPECT_EQ(found.count, 2);  // the backup's state, whenever the recovery stopped
        EXPECT_EQ(found.level, 3);
        EXPECT_EQ(Files::read(savePath("Form").string() + ".damaged"), damaged);
        // The next save keeps a sound backup.
        TestDBManager::instance()->getDB<FormDB>("Form")->save();
        EXPECT_NE(readSave(savePath("Form").string() + ".bak").find(R"("count":2)"), std::string::npos);
        if (!killed) break;
        ++kills;
    }
    EXPECT_GE(kills, 4);  // the copy aside and the restored file's steps
}
