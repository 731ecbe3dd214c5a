#pragma once
// Kinds of timed works; each kind keys its works by an id of the owner's choosing.
enum class eScheduler : int {
    RespawnFish = 0,  // fish uid
    RespawnChest = 1,  // chest uid
    RespawnItem = 2,  // item uid
    HeartHoldingTime = 3,  // aquarium slot uid
    HeartCollectTime = 4,  // aquarium slot uid
    AdsFeed = 5,  // aquarium id
    AdsShop = 6,  // the shop row's advert id
    Summon = 7,
    Radar = 8,
    BuildBoat = 9,  // boat id
    MakeIngredient = 10,  // farm-animal slot id
    // Timed buffs have kinds of their own, so a food or decoration id can
    // never collide with a fish or chest uid of the respawn kinds.
    BuffFood = 11,  // FoodItem row id
    BuffDeco = 12,  // Deco row id
};
