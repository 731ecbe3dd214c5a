/*
 * Turns the command line into a LaunchOptions and supplies the usage text. Parsing walks the
 * arguments once from left to right and stops at the first bad one, with the reason in `error`. It
 * only records what was asked: defaults for absent options are chosen where the run starts.
 */
#include "app/Launcher.h"

#include <charconv>

// Check `error` before using the result: on failure it holds whatever was read up to that point.
// An option given twice keeps its last value.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    error.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves the loop's index past it, so it is not read as an
        // option. It is taken as it stands, even with leading dashes: "--data-dir --demo" names a
        // folder "--demo".
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v) return o;
            long n = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // The end pointer must reach the end of the text, or "10x" would pass as 10. Zero is
            // allowed and means no frames.
            if (ec != std::errc() || p != v->data() + v->size() || n < 0) {
                error = "--frames takes a whole number of frames, not '" + *v + "'";
                return o;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return o;
            o.dataDir = *v;
        } else if (a == "--game-service-dir") {
            auto v = value("--game-service-dir");
            if (!v) return o;
            o.gameServiceDir = *v;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return o;
            o.screenshot = *v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--minutes") {
            auto v = value("--minutes");
            if (!v) return o;
            double m = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), m);
            // Written as !(m > 0) so that "nan", which from_chars accepts, is refused along with
            // zero and negatives; the upper bound refuses "inf".
            if (ec != std::errc() || p != v->data() + v->size() || !(m > 0) || m > 100000) {
                error = "--minutes takes a positive number of minutes, not '" + *v + "'";
                return o;
            }
            o.minutes = m;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return o;
            uint32_t n = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // No sign test is needed: for an unsigned type from_chars takes no minus, and
            // 4294967296 is reported as out of range.
            if (ec != std::errc() || p != v->data() + v->size()) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + *v + "'";
                return o;
            }
            o.seed = n;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on still sets `error`.
            o.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return o;
        }
    }
    // Tested after the loop so that order does not matter: "--seed 5 --autoplay" is fine. The test
    // is for presence, so a seed of 0 counts as given.
    if (!o.autoplay && (o.minutes || o.seed)) error = "--minutes and --seed go with --autoplay";
    return o;
}

// The defaults named here (600 frames aside, 10 minutes and seed 1) are applied in
// app/FrontEndSelection.cpp; keep the two in step.
std::string launchUsage() {
    return "usage: wavemoor [--headless] [--frames N] [--data-dir DIR] [--game-service-dir DIR]\n"
           "                [--screenshot FILE] [--demo]\n"
           "       wavemoor [--headless] --autoplay [--minutes M] [--seed S] [--data-dir DIR] [--screenshot FILE]\n"
           "  --headless         run without a window\n"
           "  --frames N         stop after N frames\n"
           "  --data-dir DIR     folder for save files and preferences\n"
           "  --game-service-dir DIR\n"
           "                     the game service's store (default: in the data folder);\n"
           "                     data folders sharing one play two devices of one account\n"
           "  --screenshot FILE  write the last frame as a PNG\n"
           "  --demo             run the engine demo instead of the game\n"
           "  --autoplay         a player bot plays the game through the screen (headless: as fast as it goes)\n"
           "  --minutes M        game minutes the bot plays (headless default 10; the window: until closed)\n"
           "  --seed S           the bot's and the game's random seed (default 1)\n";
}
