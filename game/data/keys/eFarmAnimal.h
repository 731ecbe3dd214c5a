#pragma once
// Kinds of farm animals.
// The numbers are stored in the data tables and save files: never renumber.
enum class eFarmAnimal : int {
    Chicken = 0,
    Pig = 1,
    Cow = 2,
};
