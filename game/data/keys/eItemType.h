#pragma once
// Kinds of TotalItem rows.
// The numbers are stored in the data tables and save files: never renumber.
enum class eItemType : int {
    Currency = 0,
    Material = 1,
    Ingredient = 2,
    Equipment = 3,
    Food = 4,
};
