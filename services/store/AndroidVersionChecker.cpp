/*
 * Finds out which version the store lists for the app and tells a callback whether to offer the
 * update. check() starts coCheck() as a routine, which takes the version text from an installed
 * reader or, without one, loads the store page and cuts the text out. That text must pass the
 * number check, then the prompt count kept in the preferences, then the comparison with the app's
 * own version; the first of these to fail answers false. The reader and the address prefix are
 * static, so every checker shares them.
 */
#include "services/store/AndroidVersionChecker.h"

#include <cctype>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Reachability.h"
#include "engine/testing/ResetRegistry.h"
#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "services/net/TimeOutWWW.h"

namespace TLib {
namespace {

constexpr const char* kDefaultPrefix = "https://play.google.com/store/apps/details?id=";
constexpr size_t kMaxVersionLength = 64;

// Built on first use, so it can be set or read whatever order static objects are initialised in.
AndroidVersionChecker::StoreReader& reader() {
    static AndroidVersionChecker::StoreReader r;
    return r;
}
std::optional<std::string>& prefixOverride() {
    static std::optional<std::string> p;
    return p;
}

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    const size_t b = s.find_first_not_of(ws);
    // Without this exit, substr would get npos as its start and throw on blank text.
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Splits at the dots: "1.10" gives {1, 10} and "1." gives {1, 0}. Text that starts with neither a
// digit nor a dot gives an empty list, which isHigher() reads as zeros.
std::vector<unsigned long> parts(const std::string& v) {
    std::vector<unsigned long> out;
    unsigned long n = 0;
    bool any = false;
    for (char c : trim(v)) {
        if (c == '.') {
            out.push_back(n);
            n = 0;
            any = false;
        } else if (c >= '0' && c <= '9') {
            // Digits stop counting once n is above 100000000, so the largest result is 1000000009,
            // which fits a 32-bit unsigned long. "12345678901" stays at 123456789.
            n = n > 100000000ul ? n : n * 10 + static_cast<unsigned long>(c - '0');
            any = true;
        } else {
            break;  // "1.2.3-beta": the number part counts
        }
    }
    if (any || !out.empty()) out.push_back(n);
    return out;
}

std::string percentEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char is not allowed in isalnum, and would give a
    // negative index into hex. A space, 0x20, becomes "%20".
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Shared between coCheck() and the answer function given to the reader, so an answer that comes
// after the routine has ended still has a valid place to look.
struct Pending {
    bool answered = false;
    std::optional<std::string> version;
};

}  // namespace

WM_HARNESS_RESET(AndroidVersionChecker, [] {
    reader() = nullptr;
    prefixOverride().reset();
});

void AndroidVersionChecker::setStoreReader(StoreReader r) { reader() = std::move(r); }
void AndroidVersionChecker::setStorePagePrefix(std::optional<std::string> prefix) {
    prefixOverride() = std::move(prefix);
}

// Only the package name is encoded. An override prefix is used as it stands, so it must end
// exactly where the package name belongs.
std::string AndroidVersionChecker::storePageUrl(const std::string& packageName) {
    return prefixOverride().value_or(kDefaultPrefix) + percentEncode(packageName) + "&hl=en";
}

// Looks only between the first "Current Version" and the next one, or the page's end. The second
// "htlgb" must lie in the 100 characters after the first; one more character is skipped, and the
// text between the next '>' and '<' is the version. So htlgb">1.2.3< as the second marker leaves
// >1.2.3< and gives "1.2.3".
std::optional<std::string> AndroidVersionChecker::cutVersion(const std::string& page) {
    static const std::string current = "Current Version";
    static const std::string marker = "htlgb";
    const size_t at = page.find(current);
    if (at == std::string::npos) return std::nullopt;
    const size_t from = at + current.size();
    const size_t next = page.find(current, from);
    const std::string piece = page.substr(from, next == std::string::npos ? std::string::npos : next - from);
    const size_t m1 = piece.find(marker);
    // A full 100 characters must follow the first marker; a shorter piece gives no version even if
    // one could be read in it.
    if (m1 == std::string::npos || piece.size() < m1 + 5 + 100) return std::nullopt;
    const std::string window = piece.substr(m1 + 5, 100);
    const size_t m2 = window.find(marker);
    if (m2 == std::string::npos || window.size() < m2 + 6) return std::nullopt;
    const std::string rest = window.substr(m2 + 6);
    const size_t gt = rest.find('>');
    const size_t lt = rest.find('<');
    if (gt == std::string::npos || lt == std::string::npos || lt <= gt) return std::nullopt;
    return rest.substr(gt + 1, lt - gt - 1);
}

bool AndroidVersionChecker::isVersionNumber(const std::string& version) {
    // The length is measured before trimming, so surrounding white space counts towards the 64.
    if (version.size() > kMaxVersionLength) return false;
    const std::string t = trim(version);
    if (t.empty() || t.front() == '.' || t.back() == '.') return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.') {
            // The index is never below zero here, because a leading dot was refused above.
            if (t[i - 1] == '.') return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The first part that differs decides. "2.0" against "2" compares {2, 0} with {2}, finds no
// difference and gives false.
bool AndroidVersionChecker::isHigher(const std::string& storeVersion, const std::string& appVersion) {
    const auto a = parts(storeVersion), b = parts(appVersion);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const unsigned long x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x > y;
    }
    return false;
}

// With a limit of 2, the first two calls store 1 and 2 and answer false; the third finds 2 and
// answers true without writing. The key is the text as passed, so the same number with other white
// space around it is counted apart.
bool AndroidVersionChecker::isAlreadyCheck(int maxCheckCount, const std::string& playStoreVersion) {
    const std::string key = countKey(playStoreVersion);
    const int count = engine::platform::Preferences::getInt(key, 0);
    // The key test only matters for a limit of 0 or less: a version not counted before still gets
    // through once.
    if (engine::platform::Preferences::hasKey(key) && count >= maxCheckCount) return true;
    engine::platform::Preferences::setInt(key, count + 1);
    return false;
}

void AndroidVersionChecker::check(int maxCheckCount, float timeOut, Callback callback) {
    if (!callback) return;
    if (engine::platform::Reachability::status() == engine::platform::NetworkReachability::NotReachable) {
        callback(false, std::nullopt);
        return;
    }
    // Each checker keeps one handle, so the earlier routine is stopped before its handle is
    // overwritten.
    stopRoutine(m_check);
    m_check = startRoutine(coCheck(maxCheckCount, timeOut, std::move(callback)));
}

engine::Routine AndroidVersionChecker::coCheck(int maxCheckCount, float timeOut, Callback callback) {
    std::optional<std::string> storeVersion;
    if (reader()) {
        auto pending = std::make_shared<Pending>();
        // The reader may answer during this call or on a later frame. Only the first answer is
        // kept, and one given at once means the loop below waits for no frame.
        reader()([pending](std::optional<std::string> v) {
            if (pending->answered) return;
            pending->answered = true;
            pending->version = std::move(v);
        });
        const double until = engine::Time::realtimeSinceStartup() + timeOut;
        while (!pending->answered && engine::Time::realtimeSinceStartup() < until) co_await engine::nextFrame();
        if (!pending->answered) Console::trace("Version check time out");
        pending->answered = true;  // a late answer is dropped
        storeVersion = pending->version;
    } else {
        const std::string url = storePageUrl(engine::Application::settings().identifier);
        Console::trace("android client version check httpUrl {0}", url);
        auto www = std::make_unique<TimeOutWWW>(url, timeOut);
        while (www->keepWaiting()) co_await engine::nextFrame();
        if (www->timedOut()) {
            Console::trace("Version check time out");
        } else if (!www->succeeded()) {
            Console::trace("client version check error : {0}", www->error());
        } else {
            storeVersion = cutVersion(www->text());
            if (!storeVersion) Console::trace("client version check error : {0}", "no version on the page");
        }
        www.reset();
    }
    // Only a version number may become a preference key: page text never does.
    if (!storeVersion || !isVersionNumber(*storeVersion)) {
        if (storeVersion) Console::trace("client version check error : {0}", "not a version number");
        callback(false, std::nullopt);
        co_return;
    }
    Console::trace("play store version {0}", *storeVersion);
    // Counting comes before the comparison, so a read that finds no higher version also uses up
    // one of the allowed prompts.
    if (isAlreadyCheck(maxCheckCount, *storeVersion)) {
        callback(false, std::nullopt);
        co_return;
    }
    const std::string app = engine::Application::settings().version;
    Console::trace("client version curVersion {0}", app);
    // Only a newer listing is worth a prompt; an older one is a staged roll-out.
    if (isHigher(*storeVersion, app)) callback(true, *storeVersion);
    else callback(false, std::nullopt);
}

}  // namespace TLib
