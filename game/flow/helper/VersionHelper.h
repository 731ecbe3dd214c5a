#pragma once
// Compares app versions such as "1.2.10" and "1.3-beta2" numerically, part
// by part; a beta comes before its release.
#include <string>

class VersionHelper {
public:
    enum class VersionComparisonResult : int { Lesser = -1, Equal = 0, Greater = 1 };

    static VersionComparisonResult CompareVersions(const std::string& versionA, const std::string& versionB);
};
