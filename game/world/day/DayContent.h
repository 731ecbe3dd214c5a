#pragma once
// The day objects of the seas: one palette per sea over the day position
// (0 midnight, 0.25 sunrise, 0.5 noon, 0.75 sunset), colouring the shared
// sky, light-ray and water materials by name.
#include <string>

#include "engine/scene/Templates.h"

class Day;

namespace DayContent {
// The materials every day object and the world's sky and water share.
inline constexpr const char* kSky = "World/Sky";
inline constexpr const char* kLightRay = "World/LightRay";
inline constexpr const char* kWaterBack = "World/WaterBack";
inline constexpr const char* kWaterFront = "World/WaterFront";
inline constexpr const char* kGround3D = "World/Ground3D";
inline constexpr const char* kWater3D = "World/Water3D";

// Adds the Day of a sea (by its name, "SunnyCove" ...) to the node.
Day* addDay(const engine::Node& node, const std::string& seaName);
}  // namespace DayContent
