/*
 * Looks up a grade's star string and returns a reference to a static string, so nothing is copied.
 */
#include "game/data/keys/eStringGrade.h"

const std::string eStringGrade::Grades[8] = {
    "", "★", "★★", "★★★", "★★★★", "★★★★★", "★★★★★★", "★★★★★★★",
};

const std::string& eStringGrade::get(int grade) {
    static const std::string empty;
    if (grade < 0 || grade > 7) return empty;
    return Grades[grade];
}
