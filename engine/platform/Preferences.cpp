/*
 * Keeps the preferences as one JSON object in memory, loaded by whichever call comes first.
 * Getters read that object; setters change it and then rewrite the whole file. The cache is not
 * tied to a folder, so after the data folder changes reset() must run before the next access.
 */
#include "engine/platform/Preferences.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/ResetRegistry.h"

namespace engine::platform {
namespace {
using nlohmann::ordered_json;

std::optional<ordered_json>& cache() {
    static std::optional<ordered_json> c;
    return c;
}

std::filesystem::path file() { return DataFolder::path() / "prefs.json"; }

ordered_json& prefs() {
    auto& c = cache();
    if (!c) {
        // Set before the read, so a missing or rejected file still leaves an object to work on,
        // and the file is not read again until reset().
        c = ordered_json::object();
        if (auto text = Files::read(file(), 1 << 20)) {
            // With exceptions turned off, malformed text yields a discarded value. The object test
            // below rejects that as well as valid JSON of another kind, such as an array.
            ordered_json j = ordered_json::parse(*text, nullptr, false);
            if (j.is_object()) c = std::move(j);
            else Log::warning("Preferences: prefs.json is not readable; starting empty");
        }
    }
    return *c;
}

void save() {
    // A failed write is only logged: the new value stays in memory and the setter's caller is not
    // told.
    if (!Files::writeAtomic(file(), prefs().dump(), false)) Log::error("Preferences: prefs.json could not be written");
}
}  // namespace

int Preferences::getInt(const std::string& key, int fallback) {
    auto& p = prefs();
    auto it = p.find(key);
    // A value of another type counts as absent: a stored 2.5 or "3" returns the fallback.
    return it != p.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void Preferences::setInt(const std::string& key, int value) {
    prefs()[key] = value;
    save();
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) {
    auto& p = prefs();
    auto it = p.find(key);
    return it != p.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void Preferences::setString(const std::string& key, const std::string& value) {
    prefs()[key] = value;
    save();
}

bool Preferences::hasKey(const std::string& key) { return prefs().contains(key); }

void Preferences::deleteKey(const std::string& key) {
    if (prefs().erase(key)) save();
}

void Preferences::reset() { cache().reset(); }

WM_HARNESS_RESET(Preferences, [] { Preferences::reset(); });

}  // namespace engine::platform
