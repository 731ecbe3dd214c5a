#pragma once
// How a buff's value is shown.
// The numbers are stored in the data tables and save files: never renumber.
enum class eBuffValueType : int {
    Percent = 1,
    Sec = 2,
};
