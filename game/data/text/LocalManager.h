#pragma once
// The string table: texts by id, one per game language, read once at start-up.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/ComponentSingleton.h"
#include "game/data/keys/eLanguage.h"

class LocalManager : public TLib::ComponentSingleton<LocalManager> {
public:
    static constexpr const char* kStringTable = "Table/StringTable";
    LocalManager();
    ~LocalManager() override;

    // Reads "Table/StringTable" with the table pair of the AES settings; its rows are scanned on a thread of
    // their own, and every call below waits for them (so does a later load).
    void initialize();
    // Reads a table now.
    void loadTable(const std::string& filename, const std::string& cryptoKey, const std::string& cryptoIv);

    // The text in the game language. An id the table does not hold, or a row
    // without a text for the language, gives the English text, else "".
    std::string getText(int id) const;
    std::string getText(int id, eLanguage language) const;

    bool hasText(int id) const {
        settle();
        return m_texts.count(id) > 0;
    }
    size_t textCount() const {
        settle();
        return m_texts.size();
    }
    const std::map<int, std::vector<std::string>>& texts() const {
        settle();
        return m_texts;
    }

private:
    struct Parsed;
    struct Pending;
    // Deciphering and the scan touch nothing but their own text: they may run on any thread.
    static void parse(std::string text, const std::string& cryptoKey, const std::string& cryptoIv, Parsed& out);
    // Takes the rows of a read in flight, once it is done (errors are logged here, on the caller's thread).
    void settle() const {
        if (m_pending) takePending();
    }
    void takePending() const;
    void apply(Parsed& parsed);
    std::map<int, std::vector<std::string>> m_texts;
    mutable std::unique_ptr<Pending> m_pending;
};
