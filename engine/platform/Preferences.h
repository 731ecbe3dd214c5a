#pragma once
// The preference store: integer and text values by key in one JSON file of
// the data folder ("prefs.json"), read on first use and rewritten
// atomically on every change. A file that cannot be read counts as empty.
#include <string>

namespace engine::platform {

class Preferences {
public:
    static int getInt(const std::string& key, int fallback = 0);
    static void setInt(const std::string& key, int value);
    static std::string getString(const std::string& key, const std::string& fallback = "");
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    // Forgets what was read, so the next use reads the file of the current data folder.
    static void reset();
};

}  // namespace engine::platform
