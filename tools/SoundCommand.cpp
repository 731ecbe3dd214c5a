// wavemoor-tool sound: makes the game's sounds from their recipes.
//   sound make [NAME...]  renders the recipes of tools/sound/ for every sound
//                         row of the Resource table (or the named ones) into
//                         the resource folder as Ogg Vorbis files
//   sound check           decodes every sound row's file and checks its length
//                         and level, then renders each recipe again and
//                         compares the bytes; exit 1 on any difference
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "tools/ToolCommand.h"
#include "tools/sound/SoundBank.h"

namespace {

const char* const kUsage =
    "  sound make [NAME...]  render the sound recipes into the resource folder\n"
    "  sound check           check every sound file and that its recipe makes it byte for byte\n";

// A file that cannot be opened reads as empty, so check reports a missing sound as one its recipe
// no longer makes.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes or compares each selected sound and goes on after a failure, so one run lists all
// problems. Only a wrong command line or an unusable table or recipe folder ends it early.
int runSound(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    // The empty test comes first because the others read args[0]. Names are accepted for make
    // only; check always covers the whole table.
    if (args.empty() || (args[0] != "make" && args[0] != "check") || (args[0] == "check" && args.size() != 1)) {
        err << "usage:\n" << kUsage;
        return ExitUsage;
    }
    const auto root = engine::Resources::builtInRoot();
    // The recipes lie outside the resource folder, in tools/sound under the folder two levels
    // above it.
    const auto recipeDir = root.parent_path().parent_path() / "tools" / "sound";
    std::string error;
    auto rows = soundmaker::soundRows(readFile(root / "Table" / "ResourceTable.json"), &error);
    soundmaker::Recipes recipes;
    // With no rows the recipes are not loaded, so an error from reading the table is not
    // overwritten by a later one.
    if (rows.empty() || !recipes.load(recipeDir, &error)) {
        err << "wavemoor-tool: " << (error.empty() ? "no sound rows in the Resource table" : error) << "\n";
        return ExitFailure;
    }
    // Left empty when no names were given, which the loop below takes as every row.
    std::vector<std::string> only(args.begin() + 1, args.end());
    int failures = 0;
    // A mistyped name counts as a failure, but the correct names beside it are still made.
    for (const auto& name : only)
        if (std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r.fileName == name; })) {
            out << name << ": not a sound of the Resource table\n";
            ++failures;
        }
    for (const auto& row : rows) {
        if (!only.empty() && std::find(only.begin(), only.end(), row.fileName) == only.end()) continue;
        bool music = false;
        const auto* recipe = recipes.find(row.fileName, &music);
        if (!recipe) {
            out << row.fileName << ": no recipe\n";
            ++failures;
            continue;
        }
        auto file = row.file(root);
        std::string bytes;
        try {
            // Rendering throws on a bad recipe, such as one with an unknown wave. The handler
            // reports it and moves on, so in make mode the old file stays in place.
            bytes = soundmaker::encode(row.fileName, soundmaker::render(*recipe, music), music);
        } catch (const std::exception& e) {
            out << row.fileName << ": " << e.what() << "\n";
            ++failures;
            continue;
        }
        if (args[0] == "make") {
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream closes at the end of the statement, so checkSound below reads
            // the complete new file.
            std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        } else if (readFile(file) != bytes) {
            out << row.fileName << ": the recipe no longer makes " << file.string() << "\n";
            ++failures;
        }
        // Runs in both modes, after the write, so make also reports a sound that it has just
        // written but that breaks a rule.
        auto problems = soundmaker::checkSound(row, root);
        for (auto& p : problems) out << p << "\n";
        // Counts problems and not sounds: in check mode a file with different bytes and two broken
        // rules adds three.
        failures += static_cast<int>(problems.size());
        if (problems.empty()) {
            // Measured only when there are no problems. checkSound reports files that cannot be
            // decoded, so m holds a value here.
            auto m = soundmaker::measureOgg(file);
            out << row.fileName << ": " << m->seconds << " s, peak " << m->peak << ", " << bytes.size() << " bytes\n";
        }
    }
    if (failures) {
        err << "wavemoor-tool: " << failures << " sound problem(s)\n";
        return ExitFailure;
    }
    return ExitOk;
}

}  // namespace

WM_TOOL_COMMAND("sound", kUsage, runSound);
