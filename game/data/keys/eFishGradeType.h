#pragma once
// Fish size grades and bait grades. There is no member 0: a grade of 0 is outside the enumeration.
// The numbers are stored in the data tables and save files: never renumber.
enum class eFishGradeType : int {
    Small = 1,
    Large = 2,
    Big = 3,
    Huge = 4,
    BigHuge = 5,
};

// The grade's name in logs ("" outside the enumeration).
inline const char* fishGradeName(eFishGradeType grade) {
    switch (grade) {
        case eFishGradeType::Small: return "Small";
        case eFishGradeType::Large: return "Large";
        case eFishGradeType::Big: return "Big";
        case eFishGradeType::Huge: return "Huge";
        case eFishGradeType::BigHuge: return "BigHuge";
    }
    return "";
}
