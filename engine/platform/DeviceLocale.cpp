/*
 * Turns a locale text such as "ms_MY.UTF-8" into a language code, a country code and a
 * SystemLanguage. The public queries fetch the text from processLocale() at each call and hand it
 * to the parsing functions, which depend on their argument alone. countryOf() and languageOf()
 * both start from codeOf(), so a text without a readable language gives neither.
 */
#include "engine/platform/DeviceLocale.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace engine::platform {
namespace {
std::optional<std::string>& overrideLocale() {
    static auto* o = new std::optional<std::string>;
    return *o;
}
std::string processLocale() {
    // An override wins even when it is empty, which acts as a process with no locale set.
    if (overrideLocale()) return *overrideLocale();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "";
}
}  // namespace

// Takes the leading letters in lower case: "ms_MY.UTF-8" stops at "_" and gives "ms". The casts
// matter because isalpha() is undefined for negative char values.
std::string DeviceLocale::codeOf(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" name no language.
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return "";
    return code;
}

std::string DeviceLocale::countryOf(const std::string& locale) {
    if (codeOf(locale).empty()) return "";
    const size_t sep = locale.find_first_of("_-");
    if (sep == std::string::npos) return "";
    // "zh_Hant_TW": a four-letter script comes before the country.
    size_t at = sep + 1;
    auto letters = [&](size_t from) {
        size_t n = 0;
        while (from + n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[from + n]))) ++n;
        return n;
    };
    size_t n = letters(at);
    // For "zh_Hant_TW", at is 3 and n is 4, and position 7 holds "_"; at moves to 8, where two
    // letters remain, giving "TW". A numeric region such as "es_419" counts no letters and gives
    // "".
    if (n == 4 && at + n < locale.size() && (locale[at + n] == '_' || locale[at + n] == '-')) {
        at += n + 1;
        n = letters(at);
    }
    if (n != 2) return "";
    std::string code = locale.substr(at, 2);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

SystemLanguage DeviceLocale::languageOf(const std::string& locale) {
    std::string code = codeOf(locale);
    if (code.empty()) return SystemLanguage::Unknown;
    // Plain "zh" and "zh_CN" match none of these marks and count as simplified.
    if (code == "zh") {
        // Traditional script for Taiwan, Hong Kong, Macau and explicit "Hant".
        bool traditional = locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos ||
                           locale.find("MO") != std::string::npos || locale.find("Hant") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // "in" is the older code for Indonesian, so both spellings are listed.
    static const std::map<std::string, SystemLanguage> map = {
        {"ko", SystemLanguage::Korean},     {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese},
        {"vi", SystemLanguage::Vietnamese}, {"th", SystemLanguage::Thai},       {"ru", SystemLanguage::Russian},
        {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
        {"pt", SystemLanguage::Portuguese}, {"tr", SystemLanguage::Turkish},    {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish},    {"fr", SystemLanguage::French},     {"nl", SystemLanguage::Dutch},
    };
    auto it = map.find(code);
    // Other means a readable code without an entry, such as "hi"; Unknown is kept for a text with
    // no code.
    return it == map.end() ? SystemLanguage::Other : it->second;
}

SystemLanguage DeviceLocale::systemLanguage() { return languageOf(processLocale()); }
std::string DeviceLocale::languageCode() { return codeOf(processLocale()); }
std::string DeviceLocale::countryCode() { return countryOf(processLocale()); }
void DeviceLocale::setOverride(std::optional<std::string> locale) { overrideLocale() = std::move(locale); }

}  // namespace engine::platform
