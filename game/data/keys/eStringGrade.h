#pragma once
#include <string>

// Star strings of grades: index n holds n black stars, index 0 nothing.
struct eStringGrade {
    static const std::string Grades[8];
    // "" outside 0..7.
    static const std::string& get(int grade);
};
