#pragma once
// The string table: texts by id, one per game language, read once at start-up.
#include <map>
#include <string>
#include <vector>

#include "framework/core/base/ComponentSingleton.h"
#include "game/data/keys/eLanguage.h"

class LocalManager : public TLib::ComponentSingleton<LocalManager> {
public:
    // Reads "Table/StringTable" with the table pair of the AES settings.
    void initialize();
    void loadTable(const std::string& filename, const std::string& cryptoKey, const std::string& cryptoIv);

    // The text in the game language. An id the table does not hold, or a row
    // without a text for the language, gives the English text, else "".
    std::string getText(int id) const;
    std::string getText(int id, eLanguage language) const;

    bool hasText(int id) const { return m_texts.count(id) > 0; }
    size_t textCount() const { return m_texts.size(); }
    const std::map<int, std::vector<std::string>>& texts() const { return m_texts; }

private:
    std::map<int, std::vector<std::string>> m_texts;
};
