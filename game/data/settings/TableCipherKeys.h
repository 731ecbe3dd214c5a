#pragma once
// The initialisation vector and key the data tables and the string table are
// enciphered with (Base64 texts): the table pair of Settings/AESSettings.
// Both empty reads the tables as plain JSON. Tests may put a pair of their own
// in place with set(); clearOverride() goes back to the settings.
#include <string>

class TableCipherKeys {
public:
    static std::string iv();
    static std::string key();
    static void set(std::string iv, std::string key);
    static void clearOverride();
};
