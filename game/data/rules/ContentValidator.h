#pragma once
// Checks the game's content: loads every table through the game's table
// manager, then enforces the rules that hold between tables (links resolve,
// texts exist in every language, chains end, costs line up, the economy can
// start). Each violation names the table, the row and the member.
#include <string>
#include <vector>

struct ContentViolation {
    std::string table;
    int row = 0;
    std::string member;
    std::string message;
    std::string text() const;
};

class ContentValidator {
public:
    // Loads the tables (running engine frames until they are in) and checks them.
    std::vector<ContentViolation> run();
    // What the last run found worth a designer's look that breaks no rule:
    // main quests whose count starts at zero after a quest of another type
    // although an earlier quest of the track counted.
    const std::vector<ContentViolation>& notes() const { return m_notes; }

    static constexpr int kLanguageCount = 17;

private:
    std::vector<ContentViolation> m_notes;
};
