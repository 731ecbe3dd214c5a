#pragma once
// Item ids of the farm ingredients.
// The numbers are stored in the data tables and save files: never renumber.
enum class eIngredient : int {
    Egg = 2001,
    Pork = 2002,
    Milk = 2003,
};
