// wavemoor-tool save: looks into a save file and writes one back, with the
// db key pair of Settings/AESSettings (the pair the game saves with).
//   save decode FILE   prints the file's JSON
//   save encode FILE   reads JSON on standard input and writes FILE
#include <filesystem>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/Schema.h"
#include "engine/platform/DataFolder.h"
#include "game/data/settings/AESSettings.h"
#include "tools/ToolCommand.h"
#include "game/data/save/SaveFile.h"

namespace {

using engine::platform::Files;

const char* const kUsage =
    "  save decode FILE   print the JSON held by a save file\n"
    "  save encode FILE   read JSON on standard input and write it as a save file\n";

// Returns a pointer into the settings object, which the caller must not free. On null the message
// has already been written, so callers just return ExitFailure.
const AESSettings::Crypto* dbKeyPair(std::ostream& err) {
    const AESSettings* settings = AESSettings::instance();
    if (!settings) {
        err << "wavemoor-tool: cannot read the settings asset Settings/AESSettings\n";
        return nullptr;
    }
    // An empty key or iv is reported here by name, before it can reach the encryption.
    if (settings->db().key.empty() || settings->db().iv.empty()) {
        err << "wavemoor-tool: the db key pair of Settings/AESSettings is empty\n";
        return nullptr;
    }
    return &settings->db();
}

// Goes step by step from file to text to JSON, and each step that fails gives its own message and
// ends the command. Nothing reaches standard output until the last step has worked.
int decode(const std::string& file, std::ostream& out, std::ostream& err) {
    // Asked first so that a missing file gets its own plain message instead of a read error.
    if (!Files::exists(file)) {
        err << "wavemoor-tool: " << file << ": no such file\n";
        return ExitFailure;
    }
    std::string readError;
    auto text = SaveFile::read(file, &readError);
    if (!text) {
        err << "wavemoor-tool: " << file << ": " << readError << "\n";
        return ExitFailure;
    }
    // Looked up only after the file was read, so a problem with the file is reported before one
    // with the settings.
    const auto* pair = dbKeyPair(err);
    if (!pair) return ExitFailure;
    std::string reason;
    auto json = SaveFile::decodeText(*text, pair->iv, pair->key, &reason);
    if (!json) {
        err << "wavemoor-tool: " << file << ": cannot decode: " << reason << "\n";
        return ExitFailure;
    }
    // Indented by two for reading and editing; encode makes the text compact again.
    out << json->dump(2) << "\n";
    return ExitOk;
}

// Runs every check before the write at the end, so refused input leaves an existing save file as
// it was.
int encode(const std::string& file, std::istream& in, std::ostream& err) {
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The input is read to its end, so a terminal user has to close it.
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    auto json = engine::json::parse(input, &reason);
    if (!json) {
        err << "wavemoor-tool: standard input is not JSON: " << reason << "\n";
        return ExitFailure;
    }
    // Valid JSON such as [1] parses but is still refused here.
    if (!json->is_object()) {
        err << "wavemoor-tool: standard input is not a JSON object (a save file holds one database)\n";
        return ExitFailure;
    }
    const auto* pair = dbKeyPair(err);
    if (!pair) return ExitFailure;
    // Dumped from the parsed value, so the layout of the input does not reach the file. Dumping
    // can fail too and then gives its reason.
    auto compact = engine::json::dump(*json, &reason);
    if (!compact) {
        err << "wavemoor-tool: standard input cannot be written: " << reason << "\n";
        return ExitFailure;
    }
    std::string envelope = SaveFile::encodeText(*compact, pair->iv, pair->key);
    // An empty result means the encryption failed. Without this test an empty file would replace
    // the save.
    if (envelope.empty()) {
        err << "wavemoor-tool: the db key pair of Settings/AESSettings does not encrypt (not a valid key)\n";
        return ExitFailure;
    }
    // The game's own way of writing: atomic, the previous file kept as ".bak".
    if (!SaveFile::write(file, envelope, true)) {
        err << "wavemoor-tool: " << file << ": cannot be written\n";
        return ExitFailure;
    }
    return ExitOk;
}

int runSave(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    // The count is tested first, so args[0] is read only when it exists. The list starts with the
    // verb and does not contain "save".
    if (args.size() != 2 || (args[0] != "decode" && args[0] != "encode")) {
        err << "usage:\n" << kUsage;
        return ExitUsage;
    }
    return args[0] == "decode" ? decode(args[1], out, err) : encode(args[1], in, err);
}

}  // namespace

WM_TOOL_COMMAND("save", kUsage, runSave);
