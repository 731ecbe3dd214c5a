#pragma once
// Keys of the Common table's tuning values (the Common row ids). Keys without
// a reader may still stand in the table.
enum class eCommon : int {
    None = 0,
    MaxChest = 1,  // int
    BaitHp = 2,  // int
    HangedReelSpeed = 3,  // float
    ReelReturnSpeed = 4,  // float
    VersionCheckCount = 5,  // int
    BoatMaxMove = 6,  // float
    BoatMaxCarry = 7,  // float
    BoatMaxSpeed = 8,  // float
    ReelSpeed = 9,  // float
    DailyQuestResetMinute = 10,  // int, minutes after midnight
    AquariumGoldNotifyTime = 11,
    AdsUpgradeMaxLevel = 12,  // int
    SinkSpeed = 13,  // float
    LandParallaxDataResId = 14,  // int, Resource row id
    LandDayEvaluate = 15,
    RadarTime = 16,
    RadarCoolTime = 17,
    RadarSearchLevel = 18,  // int
    FarmProductTimeDown = 19,
    HouseDefaultId = 20,  // int, House row id
    FarmDefaultId = 21,  // int, Farm row id
    MarinaDefaultId = 22,  // int, Marina row id
    FishFarmDefaultId = 23,  // int, FishFarm row id
};
