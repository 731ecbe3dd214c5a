// The day object of each sea, under "Map/Day/Day<Sea>".
#include <array>
#include <map>

#include "engine/world/Gradient.h"
#include "engine/world/Material.h"
#include "game/world/day/Day.h"
#include "game/world/day/DayContent.h"

namespace {
using engine::Color;
using engine::Gradient;

// Splits 0xRRGGBB into channels of 0..1: 0xFFB070 gives 255, 176 and 112, so about 1, 0.69 and
// 0.44. Bits above the low 24 are masked off; the opacity comes only from the second argument.
Color hex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
// Key times of every palette: midnight, pre-dawn, sunrise, morning, noon, afternoon, sunset, dusk, midnight.
constexpr std::array<float, 9> kTimes = {0.f, 0.2f, 0.27f, 0.35f, 0.5f, 0.65f, 0.74f, 0.82f, 1.f};

// Pairs colour i with kTimes[i], so the order inside a palette row is the order of the day. A row
// with too many colours does not compile, but a short one does and is filled up with zeros, which
// is black.
Gradient keyed(const std::array<uint32_t, 9>& rgb, float alpha = 1) {
    std::vector<engine::GradientColorKey> keys;
    for (size_t i = 0; i < kTimes.size(); ++i) keys.push_back({hex(rgb[i]), kTimes[i]});
    // Two equal alpha keys at 0 and 1 hold the opacity constant over the whole day.
    return Gradient(keys, {{alpha, 0}, {alpha, 1}});
}

// The palettes fill these rows by position, so swapping two members here would swap their colours
// in every sea without an error. Each row begins and ends on the same colour, so nothing jumps
// when the day position goes from 1 back to 0.
struct Palette {
    std::array<uint32_t, 9> skyTop, skyBottom, light, waterTop, waterBottom, frontTop, frontBottom;
};

// Built on the first call and then kept for the rest of the program. Nothing changes the map
// afterwards, so a reference to one of its palettes stays valid.
const std::map<std::string, Palette>& palettes() {
    static const std::map<std::string, Palette> p = {
        {"SunnyCove",
         {{0x0B1030, 0x1E2A5A, 0x5A7FC0, 0x4FA3E0, 0x3D9BE9, 0x4AA0E0, 0x6A5AA8, 0x1E2050, 0x0B1030},
          {0x1A2448, 0x6A5A8A, 0xFFB070, 0xBFE6FF, 0xCDEFFF, 0xD8EEFF, 0xFF9060, 0x3A3060, 0x1A2448},
          {0x59668F, 0x8A7FA0, 0xFFD0A8, 0xFFF6E8, 0xFFFFFF, 0xFFF8EC, 0xFFC090, 0x7A70A0, 0x59668F},
          {0x12305A, 0x2A4A7A, 0x4A88B8, 0x2FA8D8, 0x24A6DC, 0x2AA0D4, 0x4A70A0, 0x1A3A6A, 0x12305A},
          {0x050F25, 0x0A1A3A, 0x0E3A64, 0x0B4F80, 0x0A5488, 0x0B4F80, 0x10305A, 0x081A38, 0x050F25},
          {0x2A4A80, 0x4A6A9A, 0x7AB8E0, 0x6ED2F4, 0x70D8F8, 0x6ED2F4, 0x8AA0C8, 0x3A5A8A, 0x2A4A80},
          {0x061430, 0x0C2448, 0x104070, 0x0A3A66, 0x0A3C6A, 0x0A3A66, 0x142E58, 0x0A1E40, 0x061430}}},
        {"ReedLagoon",
         {{0x0C1428, 0x223050, 0x6A90B0, 0x68B0D8, 0x5AAEE0, 0x64ACD8, 0x7A6A98, 0x202848, 0x0C1428},
          {0x1C2A40, 0x707A88, 0xFFC890, 0xD8F0E8, 0xE0F4F0, 0xE4F2EC, 0xFFA870, 0x3C3C58, 0x1C2A40},
          {0x5A6A88, 0x8C8AA0, 0xFFDAB0, 0xFFF8EC, 0xFFFFFF, 0xFFF8EE, 0xFFC898, 0x7C78A0, 0x5A6A88},
          {0x123A40, 0x2A5450, 0x4A9080, 0x3AAE98, 0x38B0A0, 0x3AAA96, 0x5A8070, 0x1C4448, 0x123A40},
          {0x04141A, 0x0A2226, 0x0E4040, 0x0B5A50, 0x0A6054, 0x0B5A50, 0x103A38, 0x082026, 0x04141A},
          {0x2A5460, 0x4A7470, 0x7AC0A8, 0x7AD8C0, 0x80DCC4, 0x7AD8C0, 0x90A890, 0x3A6060, 0x2A5460},
          {0x061A20, 0x0C2A2C, 0x104840, 0x0A4A40, 0x0A4C44, 0x0A4A40, 0x143830, 0x0A2428, 0x061A20}}},
        {"CoralShelf",
         {{0x0A1238, 0x1E2C66, 0x5C86CC, 0x40B0F0, 0x2EACF4, 0x3AACF0, 0x7060B0, 0x1E2258, 0x0A1238},
          {0x182650, 0x6C5C96, 0xFFB888, 0xB0F0FF, 0xC0F6FF, 0xC8F4FF, 0xFF98A0, 0x3A3468, 0x182650},
          {0x5A6894, 0x8A80A6, 0xFFD4B0, 0xFFFAF0, 0xFFFFFF, 0xFFFAF2, 0xFFC4A0, 0x7A72A6, 0x5A6894},
          {0x103A66, 0x285A8A, 0x40A8C8, 0x1EC8E0, 0x18CCE6, 0x1EC4DE, 0x4A88B0, 0x184272, 0x103A66},
          {0x041430, 0x08224A, 0x0C4A72, 0x086C98, 0x0870A0, 0x086C98, 0x0E3E68, 0x062048, 0x041430},
          {0x2A5490, 0x4A78AA, 0x7AD0F0, 0x64F0FF, 0x6AF2FF, 0x64F0FF, 0x90B8D8, 0x3A6498, 0x2A5490},
          {0x061838, 0x0C2C58, 0x104C80, 0x0A5280, 0x0A5484, 0x0A5280, 0x143A68, 0x0A224C, 0x061838}}},
        {"KelpForest",
         {{0x0A1020, 0x1C2840, 0x56789C, 0x5A98BC, 0x5098C4, 0x5694BC, 0x6A5C88, 0x1C2038, 0x0A1020},
          {0x18222E, 0x646A74, 0xF0B080, 0xC8E0DC, 0xD0E6E0, 0xD4E4DC, 0xF09060, 0x343446, 0x18222E},
          {0x4E5C78, 0x7E7C90, 0xF4CCA8, 0xF4F0E4, 0xF8F8F0, 0xF4F0E6, 0xF4B890, 0x6E6C8C, 0x4E5C78},
          {0x0E2A2A, 0x20443C, 0x3A7060, 0x2E8870, 0x2C8C74, 0x2E866E, 0x4A6858, 0x163430, 0x0E2A2A},
          {0x020C0C, 0x061818, 0x0A302A, 0x0A4234, 0x0A4636, 0x0A4234, 0x0E2C24, 0x061614, 0x020C0C},
          {0x24463C, 0x40624E, 0x6CA080, 0x6AB890, 0x70BC94, 0x6AB890, 0x849878, 0x345448, 0x24463C},
          {0x041410, 0x0A221A, 0x0E3C2C, 0x0A3C2C, 0x0A3E2E, 0x0A3C2C, 0x122C22, 0x081C16, 0x041410}}},
        {"AbyssTrench",
         {{0x06061A, 0x141436, 0x3C4880, 0x3A5EA0, 0x3460A8, 0x385CA0, 0x4A3C78, 0x14122E, 0x06061A},
          {0x100E28, 0x48405E, 0xC08890, 0x8AA8D0, 0x94B0DA, 0x98ACD4, 0xC07088, 0x261E40, 0x100E28},
          {0x40406A, 0x686488, 0xD8B4B0, 0xE8E8F4, 0xF0F0FA, 0xE8E8F4, 0xD8A0A8, 0x5A5480, 0x40406A},
          {0x0A0E30, 0x182050, 0x2A4678, 0x22548E, 0x1E5694, 0x22528A, 0x343E70, 0x10143A, 0x0A0E30},
          {0x02020C, 0x040618, 0x081430, 0x081C40, 0x081E44, 0x081C40, 0x0A1230, 0x04061A, 0x02020C},
          {0x1E2458, 0x343C78, 0x5470A8, 0x4C84C0, 0x5088C4, 0x4C84C0, 0x6270A0, 0x262C60, 0x1E2458},
          {0x04061A, 0x080E2C, 0x0C1C44, 0x0A2248, 0x0A244C, 0x0A2248, 0x10183A, 0x060A22, 0x04061A}}},
    };
    return p;
}
}  // namespace

// Adds a Day to the node and fills its gradients and materials from the palette of one sea.
Day* DayContent::addDay(const engine::Node& node, const std::string& seaName) {
    auto it = palettes().find(seaName);
    // An unknown sea falls back to SunnyCove instead of failing. That entry must therefore stay in
    // the map, as at() throws on a missing key.
    const Palette& p = it == palettes().end() ? palettes().at("SunnyCove") : it->second;
    auto* day = node.add<Day>();
    day->graSkyTop = keyed(p.skyTop);
    day->graSkyBottom = keyed(p.skyBottom);
    day->graDirLight = keyed(p.light);
    // Ambient and fog follow the low sky, a little darker.
    day->graAmbient = keyed(p.skyBottom);
    day->graFog = keyed(p.skyBottom);
    // Both ends hold 120, so the fog distance stays the same all day.
    day->curveFogEnd = engine::AnimationCurve::linear(0, 120, 1, 120);
    // The rays belong to daylight: their alpha is 0 at 0.22, 0.45 at 0.35, 0.5 at noon, then falls
    // in mirror order to 0 at 0.78. The colours have key times of their own, going from warm to
    // white and back to warm.
    day->graLightRay = Gradient({{hex(0xFFF4D0), 0.3f}, {hex(0xFFFFFF), 0.5f}, {hex(0xFFD8A0), 0.7f}},
                                {{0, 0.22f}, {0.45f, 0.35f}, {0.5f, 0.5f}, {0.45f, 0.65f}, {0, 0.78f}});
    day->graWaterBackTop = keyed(p.waterTop);
    day->graWaterBackBottom = keyed(p.waterBottom);
    // The front water is the translucent layer, with opacity 0.35 at the top and 0.7 at the
    // bottom, so it covers more with depth. The back water keeps the default of 1.
    day->graWaterFrontTop = keyed(p.frontTop, 0.35f);
    day->graWaterFrontBottom = keyed(p.frontBottom, 0.7f);
    // The 3D objects have no rows of their own: editing the light or upper water row changes them
    // too.
    day->gra3dGroundObj = keyed(p.light);
    day->gra3dWaterObj = keyed(p.waterTop);
    day->matSky = engine::Material::named(kSky, "Gradient");
    day->matLightRay = engine::Material::named(kLightRay, "LightRay");
    day->matWaterBack = engine::Material::named(kWaterBack, "Gradient");
    day->matWaterFront = engine::Material::named(kWaterFront, "Water");
    day->mat3dGroundObj = engine::Material::named(kGround3D);
    day->mat3dWaterObj = engine::Material::named(kWater3D);
    return day;
}

// The argument must be a string literal, because it is joined to the path and the root name at
// compile time. It also goes to addDay as the palette key, so "SunnyCove" gives the path
// Map/Day/DaySunnyCove.
#define WM_DAY_TEMPLATE(sea) \
    WM_TEMPLATE("Map/Day/Day" sea, [](engine::TemplateBuilder& b) { DayContent::addDay(b.root("Day" sea), sea); })
// A new sea needs a line here and an entry in palettes(); with the line alone it would show
// SunnyCove colours.
WM_DAY_TEMPLATE("SunnyCove");
WM_DAY_TEMPLATE("ReedLagoon");
WM_DAY_TEMPLATE("CoralShelf");
WM_DAY_TEMPLATE("KelpForest");
WM_DAY_TEMPLATE("AbyssTrench");
