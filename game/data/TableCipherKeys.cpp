/*
 * Keeps both texts in function-local statics, built on first use, so static initialisers elsewhere
 * can already call in.
 */
#include "game/data/TableCipherKeys.h"

#include <utility>

namespace {
std::string& ivStore() {
    static std::string s;
    return s;
}
std::string& keyStore() {
    static std::string s;
    return s;
}
}  // namespace

const std::string& TableCipherKeys::iv() { return ivStore(); }
const std::string& TableCipherKeys::key() { return keyStore(); }

// References handed out earlier by iv() and key() see the new texts.
void TableCipherKeys::set(std::string iv, std::string key) {
    ivStore() = std::move(iv);
    keyStore() = std::move(key);
}
