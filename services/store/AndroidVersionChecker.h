#pragma once
// The store version check: reads the app's page in the store, cuts the
// published version out of it and says whether the player should be offered
// the update. Each store version's prompts are counted in the preference
// store and stop at a limit, so a player who declines is not asked at every
// start.
//
// The page is read through a TimeOutWWW (real time, so a stopped game still
// times out). A test or a configured store can install a reader that gives
// the version text instead of the page.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace TLib {

class AndroidVersionChecker : public engine::Component {
public:
    using Callback = std::function<void(bool needUpdate, std::optional<std::string> storeVersion)>;
    // Answers the listing's version text, or nothing when it cannot be read; may answer on a later frame.
    using StoreReader = std::function<void(std::function<void(std::optional<std::string>)> answer)>;

    // Answers exactly once: (false, none) at once when the network is
    // unreachable; (false, none) on a time-out, a failed read, a page without
    // a version number, or when the prompt for that store version was counted
    // maxCheckCount times already. A read counts one more prompt for its
    // version; the answer is (true, version as cut) only when the store's
    // version number is higher than the app's.
    void check(int maxCheckCount, float timeOut, Callback callback);
    // The prompt counter: true when the version was counted maxCheckCount
    // times; otherwise counts one more and answers false.
    static bool isAlreadyCheck(int maxCheckCount, const std::string& playStoreVersion);

    static void setStoreReader(StoreReader reader);
    // The preference key of a store version's prompt count.
    static std::string countKey(const std::string& storeVersion) { return storeVersion; }

    // The page's address for a package: the prefix of the settings (the
    // store's details page by default), the package and English as language.
    static std::string storePageUrl(const std::string& packageName);
    // nullopt puts the store's own address back.
    static void setStorePagePrefix(std::optional<std::string> prefix);

    // The version text as cut from the page (untrimmed), or nullopt when the
    // page lacks the markers or is too short for the cuts.
    static std::optional<std::string> cutVersion(const std::string& page);
    // A dotted version number ("1.2.10"), white space around it allowed.
    static bool isVersionNumber(const std::string& version);
    // Part by part ("1.10" is above "1.9"; a missing part counts 0).
    static bool isHigher(const std::string& storeVersion, const std::string& appVersion);

private:
    engine::Routine coCheck(int maxCheckCount, float timeOut, Callback callback);
    engine::RoutineHandle m_check;
};

}  // namespace TLib
