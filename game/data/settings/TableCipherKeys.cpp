/*
 * Chooses the cipher pair anew on each call: the override if one is set, otherwise the table pair
 * of AESSettings, or empty strings when those settings are null.
 */
#include "game/data/settings/TableCipherKeys.h"

#include <optional>
#include <utility>

#include "game/data/settings/AESSettings.h"

namespace {
struct Pair {
    std::string iv, key;
};
// Allocated once and never freed, so it stays usable during static destruction.
std::optional<Pair>& override() {
    static auto* o = new std::optional<Pair>;
    return *o;
}
}  // namespace

std::string TableCipherKeys::iv() {
    if (override()) return override()->iv;
    AESSettings* s = AESSettings::instance();
    return s ? s->table().iv : std::string();
}

std::string TableCipherKeys::key() {
    if (override()) return override()->key;
    AESSettings* s = AESSettings::instance();
    return s ? s->table().key : std::string();
}

void TableCipherKeys::set(std::string iv, std::string key) { override() = Pair{std::move(iv), std::move(key)}; }
void TableCipherKeys::clearOverride() { override().reset(); }
