#pragma once
// The map window's sizes, on the 8-unit grid, shared by its templates.
#include <memory>

namespace engine {
class Material;
}

namespace MapTemplates {

inline constexpr float kGap = 24;
inline constexpr float kPanelWidth = 1480;
inline constexpr float kPanelHeight = 1000;
inline constexpr float kRowWidth = 1400;
inline constexpr float kCellWidth = (kRowWidth - kGap) / 2;
inline constexpr float kCellHeight = 344;
inline constexpr float kIconSize = 152;
inline constexpr float kNameHeight = 64;
inline constexpr float kMiniSize = 48;
inline constexpr float kPillWidth = 256;
inline constexpr float kPillHeight = 72;
inline constexpr float kConditionHeight = 88;
inline constexpr float kLandHeight = 112;

// The material of a map the player cannot sail to yet.
std::shared_ptr<engine::Material> grayMaterial();

}  // namespace MapTemplates
