// Atomic writes: the previous file kept as ".bak" by a link, never a half
// or empty one, and a save of many files flushed once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/testing/Harness.h"

using engine::platform::Files;

namespace {

// Gives 0 when the file cannot be read by stat. Two names in one folder with the same inode number
// are hard links to one file, which equal contents alone would not prove.
ino_t inode(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Appends to the whole name, so "a.sav" becomes "a.sav.bak". Replacing the extension would give
// "a.bak".
std::filesystem::path with(const std::filesystem::path& file, const char* suffix) {
    auto p = file;
    p += suffix;
    return p;
}

// Records the steps of the writes made while it lives.
struct StepLog {
    // The observer captures this, so a log must not be copied or moved while it is installed.
    StepLog() {
        Files::setStepObserver([this](std::string_view step, const std::filesystem::path& file) {
            steps.push_back(std::string(step) + " " + file.filename().string());
        });
    }
    // The observer is held statically and would otherwise go on calling into a destroyed log.
    ~StepLog() { Files::setStepObserver(nullptr); }
    // A step that was not recorded gives steps.size(), past every real index. A missing step on
    // the left of EXPECT_LT therefore fails against a recorded one, and comparing with
    // steps.size() tests that a step happened at all.
    size_t index(const std::string& s) const {
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i] == s) return i;
        return steps.size();
    }
    std::vector<std::string> steps;
};

}  // namespace

TEST(Files, TheBackupIsThePreviousFileLinkedBeforeTheRename) {
    engine::testing::Harness h;
    const auto file = h.dataDir() / "a.sav";
    ASSERT_TRUE(Files::writeAtomic(file, "one"));
    EXPECT_FALSE(Files::exists(with(file, ".bak")));  // nothing to keep yet
    ASSERT_TRUE(Files::writeAtomic(file, "two"));
    // Taken while "two" is still the main file. After the next write the backup must carry this
    // number, which shows that the old file was linked under the new name.
    const ino_t previous = inode(file);
    ASSERT_TRUE(Files::writeAtomic(file, "three"));
    EXPECT_EQ(Files::read(file), "three");
    EXPECT_EQ(Files::read(with(file, ".bak")), "two");
    EXPECT_EQ(inode(with(file, ".bak")), previous);  // the same file, not a copy
    EXPECT_FALSE(Files::exists(with(file, ".tmp")));
    EXPECT_FALSE(Files::exists(with(file, ".bak.tmp")));

    // Without keepBackup the backup stays as it was.
    ASSERT_TRUE(Files::writeAtomic(file, "four", false));
    EXPECT_EQ(Files::read(with(file, ".bak")), "two");
}

TEST(Files, AnEmptyPreviousFileOrAStaleLinkNeverSpoilsTheBackup) {
    engine::testing::Harness h;
    const auto file = h.dataDir() / "b.sav";
    ASSERT_TRUE(Files::writeAtomic(file, "good"));
    ASSERT_TRUE(Files::writeAtomic(file, "", false));  // an empty file, as a damaged one may be
    ASSERT_TRUE(Files::writeAtomic(with(file, ".bak"), "older", false));
    // The main file is empty at this point, so it must not replace a backup that still has
    // content.
    ASSERT_TRUE(Files::writeAtomic(file, "new"));
    EXPECT_EQ(Files::read(with(file, ".bak")), "older");

    // Left by a kill between the link and its rename.
    ASSERT_TRUE(Files::writeAtomic(with(file, ".bak.tmp"), "stale", false));
    // A hard link cannot be made over an existing name, so the leftover has to be cleared before
    // the current file, "new", can be linked and become the backup.
    ASSERT_TRUE(Files::writeAtomic(file, "newer"));
    EXPECT_EQ(Files::read(with(file, ".bak")), "new");
    EXPECT_FALSE(Files::exists(with(file, ".bak.tmp")));
}

TEST(Files, WritingManyFilesFlushesEveryOneBeforeAnyRenameAndTheFolderOnce) {
    engine::testing::Harness h;
    const auto a = h.dataDir() / "a.sav", b = h.dataDir() / "b.sav";
    ASSERT_TRUE(Files::writeAtomic(a, "a0"));
    ASSERT_TRUE(Files::writeAtomic(b, "b0"));
    // A folder where a file should be: that write fails alone.
    std::filesystem::create_directories(h.dataDir() / "c.sav");
    // Created after the setup writes, so it holds the steps of the batch alone.
    StepLog log;
    const auto ok = Files::writeAllAtomic(
        {Files::Write{a, "a1"}, Files::Write{h.dataDir() / "c.sav", "c1"}, Files::Write{b, "b1"}});
    // The results keep the order of the requests, and the failure in the middle does not stop the
    // file after it.
    EXPECT_EQ(ok, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Files::read(a), "a1");
    EXPECT_EQ(Files::read(b), "b1");
    EXPECT_EQ(Files::read(with(a, ".bak")), "a0");
    EXPECT_EQ(Files::read(with(b, ".bak")), "b0");
    // a.sav comes first in the batch, yet its rename has to wait until the last file's new content
    // is written.
    EXPECT_LT(log.index("temp written b.sav"), log.index("renamed a.sav"));
    // The old content must have its backup name before the main name is given to the new file.
    EXPECT_LT(log.index("backup renamed a.sav"), log.index("renamed a.sav"));
    size_t flushes = 0;
    // rfind with position 0 tests for a prefix, and the comparison adds 0 or 1.
    for (const auto& s : log.steps) flushes += s.rfind("folder synced", 0) == 0;
    EXPECT_EQ(flushes, 1u);
    EXPECT_EQ(log.steps.back().rfind("folder synced", 0), 0u);
}

TEST(Files, ManyFilesAreEachWholeOnDiskBeforeAnyRenameAndStepsComeFromTheCaller) {
    engine::testing::Harness h;
    std::vector<std::string> bytes;
    std::vector<Files::Write> writes;
    // Each file gets its own letter and its own length, from 1000 to 1925 bytes, so swapped,
    // shortened or mixed contents show up in the comparison.
    for (int i = 0; i < 26; ++i) bytes.push_back(std::string(1000 + i * 37, static_cast<char>('a' + i)));
    for (int i = 0; i < 26; ++i) {
        const auto file = h.dataDir() / ("db" + std::to_string(i) + ".sav");
        ASSERT_TRUE(Files::writeAtomic(file, "old" + std::to_string(i)));
        writes.push_back({file, bytes[static_cast<size_t>(i)]});
    }
    // One that cannot be written among them fails alone.
    std::filesystem::create_directories(h.dataDir() / "db7.sav.tmp");
    const auto caller = std::this_thread::get_id();
    bool otherThread = false;
    StepLog log;
    // Replaces the observer that StepLog installed with one that also checks the thread, while
    // still filling the same log. The log's destructor clears this one too.
    Files::setStepObserver([&](std::string_view step, const std::filesystem::path& file) {
        // Once set the flag stays set, so a single call from another thread is enough to fail the
        // test.
        otherThread = otherThread || std::this_thread::get_id() != caller;
        log.steps.push_back(std::string(step) + " " + file.filename().string());
    });
    const auto ok = Files::writeAllAtomic(writes);
    EXPECT_FALSE(otherThread);
    // Starts past the end so that any rename lowers it. The prefix test leaves out "backup
    // renamed" steps, which begin with another word.
    size_t firstRename = log.steps.size();
    for (size_t i = 0; i < log.steps.size(); ++i)
        if (log.steps[i].rfind("renamed", 0) == 0) firstRename = std::min(firstRename, i);
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(i);
        const auto file = writes[static_cast<size_t>(i)].file;
        const std::string name = file.filename().string();
        EXPECT_EQ(ok[static_cast<size_t>(i)], i != 7);
        // The failed write must leave its old content in place, while the other 25 files hold
        // their new bytes.
        EXPECT_EQ(Files::read(file), i == 7 ? "old7" : bytes[static_cast<size_t>(i)]);
        if (i == 7) continue;
        EXPECT_EQ(Files::read(with(file, ".bak")), "old" + std::to_string(i));
        EXPECT_FALSE(Files::exists(with(file, ".tmp")));
        EXPECT_LT(log.index("temp created " + name), log.index("temp written " + name));
        EXPECT_LT(log.index("temp written " + name), firstRename);
        EXPECT_LT(log.index("renamed " + name), log.steps.size());
    }
    EXPECT_EQ(log.steps.back().rfind("folder synced", 0), 0u);
}

TEST(Files, ReadingRefusesAFileLargerThanAskedAndCopiesAreWhole) {
    engine::testing::Harness h;
    const auto file = h.dataDir() / "c.sav";
    ASSERT_TRUE(Files::writeAtomic(file, std::string(100'000, 'x'), false));
    // The limit is inclusive: 100,000 bytes pass a limit of 100,000, while 99,999 gives no result
    // at all and not a shortened one.
    EXPECT_FALSE(Files::read(file, 99'999));
    ASSERT_TRUE(Files::read(file, 100'000));
    EXPECT_EQ(Files::read(file)->size(), 100'000u);
    EXPECT_FALSE(Files::read(h.dataDir() / "missing"));

    ASSERT_TRUE(Files::copyAtomic(file, with(file, ".damaged")));
    EXPECT_EQ(Files::read(with(file, ".damaged")), Files::read(file));
    EXPECT_FALSE(Files::exists(with(file, ".damaged.tmp")));
    EXPECT_FALSE(Files::copyAtomic(h.dataDir() / "missing", h.dataDir() / "copy"));
}
