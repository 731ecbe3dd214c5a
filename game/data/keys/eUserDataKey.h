#pragma once
// Keys of the older user data store (UserDataSerializer); a key's name is its member name.
enum class eUserDataKey : int {
    Info = 0,
    Currency = 1,
    OptionItem = 2,
    Chest = 3,
    Crew = 4,
    Boat = 5,
    Carry = 6,
    Quest = 7,
    Rod = 8,
    Reel = 9,
    FishLine = 10,
    Aquarium = 11,
    Catalog = 12,
    Map = 13,
    DailyReserve = 14,
    Tutorial = 15,
    ShopFreeGold = 16,
    Status = 17,
    EventMap = 18,
};
