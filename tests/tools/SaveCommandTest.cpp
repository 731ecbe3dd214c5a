// wavemoor-tool save: run as the built executable beside the test binary
// (the tool is its own program; `make test` builds both).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/DataFolder.h"
#include "engine/json/Schema.h"
#include "engine/testing/Harness.h"
#include "framework/core/io/AES.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/save/DatabaseManager.h"
#include "game/data/save/SaveFile.h"

namespace fs = std::filesystem;
using engine::platform::Files;

namespace {

// The tool is looked up beside the running test binary, through the Linux link /proc/self/exe, so
// the working directory of the test run does not matter.
fs::path toolPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "wavemoor-tool"; }

// What one run left behind: status is the exit code, or -1 when the process did not exit by
// itself, such as when a signal ended it.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be read comes back as an empty string, so a comparison with expected text
// fails instead of the helper stopping the test.
std::string slurp(const fs::path& file) { return Files::read(file).value_or(""); }

// The paths are the test's own temporary files, quoted for the shell.
ToolRun runTool(const fs::path& dir, const std::string& args, const std::string& input = "") {
    const fs::path in = dir / "stdin.txt", out = dir / "stdout.txt", err = dir / "stderr.txt";
    // Written even when the input is empty, because the shell refuses to run the command if the
    // file after "<" does not exist.
    Files::writeAtomic(in, input, false);
    // args goes in unquoted so that the shell splits it into words; callers wrap each file name
    // with quoted() themselves.
    const std::string command = "'" + toolPath().string() + "' " + args + " <'" + in.string() + "' >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    // std::system returns a wait status and not the exit code: on Linux an exit with 1 arrives as
    // 256, which WEXITSTATUS turns back into 1.
    const int raw = std::system(command.c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

// Dereferences the settings without a check, so it relies on the ASSERT_NE in SetUp having passed.
const AESSettings::Crypto& dbPair() { return AESSettings::instance()->db(); }

}  // namespace

// Gives each test its own Harness, whose data folder holds the save files and the captured streams
// of the runs.
class SaveCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, so no test
        // starts a tool that is not there.
        if (!Files::exists(toolPath())) GTEST_SKIP() << "wavemoor-tool is not built beside the tests";
        ASSERT_NE(AESSettings::instance(), nullptr);
    }
    std::string quoted(const std::string& name) const { return "'" + (h.dataDir() / name).string() + "'"; }

    engine::testing::Harness h;
};

TEST_F(SaveCommand, DecodePrintsTheJsonOfAGameFile) {
    // The keys are deliberately not in alphabetical order: the comparison below also requires that
    // decoding keeps the order of the file.
    const std::string json = R"({"isInitialized":true,"counts":{"3":30},"startTime":"2023-05-01T13:45:10+09:00"})";
    Files::writeAtomic(h.dataDir() / "MapDB.sav", SaveFile::encodeText(json, dbPair().iv, dbPair().key), false);
    ToolRun r = runTool(h.dataDir(), "save decode " + quoted("MapDB.sav"));
    EXPECT_EQ(r.status, 0) << r.err;
    // The tool prints indented JSON, so the output is parsed and dumped compactly before it is
    // compared with the original text.
    EXPECT_EQ(engine::json::Json::parse(r.out).dump(), json);
    EXPECT_EQ(r.err, "");
}

TEST_F(SaveCommand, EncodeWritesAFileTheGameReads) {
    // The input has line breaks, indents and a final newline, while the file must hold the compact
    // form with 0.1 still written as 0.1.
    ToolRun r =
        runTool(h.dataDir(), "save encode " + quoted("ItemDB.sav"), "{\n  \"isInitialized\": true,\n  \"n\": 0.1\n}\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Decrypts with AES directly instead of through SaveFile, so the exact stored text is compared
    // and not a parsed value.
    EXPECT_EQ(TLib::AES::Decode(slurp(h.dataDir() / "ItemDB.sav"), dbPair().iv, dbPair().key),
              R"({"isInitialized":true,"n":0.1})");

    // Decoding and encoding again gives the same file.
    const std::string before = slurp(h.dataDir() / "ItemDB.sav");
    ToolRun decoded = runTool(h.dataDir(), "save decode " + quoted("ItemDB.sav"));
    ASSERT_EQ(decoded.status, 0);
    // The indented output of decode is fed back as it is, which shows that the two commands accept
    // each other's format.
    ToolRun again = runTool(h.dataDir(), "save encode " + quoted("ItemDB.sav"), decoded.out);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(TLib::AES::Decode(slurp(h.dataDir() / "ItemDB.sav"), dbPair().iv, dbPair().key),
              TLib::AES::Decode(before, dbPair().iv, dbPair().key));
    EXPECT_TRUE(Files::exists(h.dataDir() / "ItemDB.sav.bak"));  // the previous file is kept
}

TEST_F(SaveCommand, FailuresSayWhatIsWrongAndExitNonZero) {
    const std::string otherKey = "MJSVsUIMygf20JIM/dBdNypYI4Kr9dGyfiNfHY7LcH0=";
    const std::string good = SaveFile::encodeText(R"({"a":1})", dbPair().iv, dbPair().key);
    // Uses the same iv as the good file, so the key alone is what differs.
    Files::writeAtomic(h.dataDir() / "wrongkey.sav", SaveFile::encodeText(R"({"a":1})", dbPair().iv, otherKey), false);
    // Base64 comes in groups of four characters, so cutting two off the end leaves an incomplete
    // last group.
    Files::writeAtomic(h.dataDir() / "truncated.sav", good.substr(0, good.size() - 2), false);
    Files::writeAtomic(h.dataDir() / "empty.sav", "", false);
    // Encrypted with the right pair, so this one gets through decryption and is refused only when
    // its text is parsed.
    Files::writeAtomic(h.dataDir() / "text.sav", SaveFile::encodeText("hello", dbPair().iv, dbPair().key), false);
    // The byte 0xff cannot occur in UTF-8. The text is encrypted through AES directly, so the bad
    // byte reaches the file as it is.
    Files::writeAtomic(h.dataDir() / "notutf8.sav", TLib::AES::Encode("{\"a\":\"\xff\"}", dbPair().iv, dbPair().key),
                       false);
    // One byte over the limit, made of a valid Base64 character, so the size is the first thing
    // wrong with it.
    Files::writeAtomic(h.dataDir() / "huge.sav", std::string(SaveFile::MaxBytes + 1, 'A'), false);
    struct Case {
        std::string args;
        std::string input;
        int status;
        std::string message;
    };
    // Status 1 means the command was understood but its work failed; status 2 means the command
    // line itself was wrong.
    const std::vector<Case> cases = {
        {"save decode " + quoted("missing.sav"), "", 1, "missing.sav: no such file"},
        {"save decode " + quoted("wrongkey.sav"), "", 1, "does not decrypt with this key pair"},
        {"save decode " + quoted("truncated.sav"), "", 1, "not Base64"},
        {"save decode " + quoted("empty.sav"), "", 1, "the file is empty"},
        {"save decode " + quoted("text.sav"), "", 1, "not JSON"},
        {"save decode " + quoted("notutf8.sav"), "", 1, "not UTF-8 text (a damaged file)"},
        {"save decode " + quoted("huge.sav"), "", 1, "larger than a save file can be"},
        {"save encode " + quoted("out.sav"), "{\"a\":", 1, "standard input is not JSON"},
        {"save encode " + quoted("out.sav"), "[1]", 1, "not a JSON object"},
        {"save decode", "", 2, "usage"},
        {"save unpack " + quoted("x.sav"), "", 2, "usage"},
        {"nothing", "", 2, "unknown command 'nothing'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = runTool(h.dataDir(), c.args, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Errors go to standard error alone, so a caller that pipes the output never receives half
        // a result.
        EXPECT_EQ(r.out, "");
    }
    // Both failing encode cases name out.sav, and their input is refused before anything is
    // written.
    EXPECT_FALSE(Files::exists(h.dataDir() / "out.sav"));
}
