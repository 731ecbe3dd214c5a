#pragma once
// The initialisation vector and key the data tables are enciphered with
// (Base64 texts). Both empty, the default, reads the tables as plain JSON;
// start-up sets them from the AES settings before the tables load.
#include <string>

class TableCipherKeys {
public:
    static const std::string& iv();
    static const std::string& key();
    static void set(std::string iv, std::string key);
};
