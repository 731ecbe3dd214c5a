#pragma once
// Unit letters of the water depth display.
struct eStringDistance {
    static constexpr char Meter = 'm';
    static constexpr char Yard = 'y';
};
