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

    static constexpr int kLanguageCount = 17;
};
