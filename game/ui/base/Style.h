#pragma once
// The look of every window: one palette, one set of shapes, sizes on the
// 8-unit grid of the 1920 x 1080 design, three text sizes. Builders take
// their numbers from here.
#include "engine/core/Math.h"

namespace Style {

// Palette.
inline constexpr engine::Color kInk{0.09f, 0.16f, 0.24f, 1};
inline constexpr engine::Color kInkSoft{0.33f, 0.42f, 0.52f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kPanel{0.99f, 0.98f, 0.95f, 1};
inline constexpr engine::Color kPanelInset{0.90f, 0.95f, 0.98f, 1};
inline constexpr engine::Color kSea{0.16f, 0.55f, 0.78f, 1};
inline constexpr engine::Color kSeaDeep{0.06f, 0.30f, 0.50f, 1};
inline constexpr engine::Color kSky{0.56f, 0.83f, 0.96f, 1};
inline constexpr engine::Color kAction{0.98f, 0.58f, 0.16f, 1};  // the main action
inline constexpr engine::Color kSuccess{0.33f, 0.72f, 0.36f, 1};  // collect, confirm
inline constexpr engine::Color kShort{0.87f, 0.24f, 0.20f, 1};  // short, errors
inline constexpr engine::Color kNeutral{0.62f, 0.70f, 0.78f, 1};  // cancel
inline constexpr engine::Color kBackdrop{0.02f, 0.08f, 0.16f, 0.55f};
inline constexpr engine::Color kToast{0.06f, 0.18f, 0.30f, 0.92f};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.30f, 1};
inline constexpr engine::Color kClear{1, 1, 1, 0};

// Shapes (sprites.json).
inline constexpr const char* kPanelSprite = "ui_panel";
inline constexpr const char* kButtonSprite = "ui_button";
inline constexpr const char* kTitleBarSprite = "ui_titlebar";
inline constexpr const char* kToastSprite = "ui_toast";
inline constexpr const char* kCellSprite = "ui_cell";
inline constexpr const char* kBlockSprite = "ui_block";
inline constexpr const char* kCloseIcon = "ui_icon_close";
inline constexpr const char* kBadgeSprite = "ui_badge";
inline constexpr const char* kDotSprite = "ui_dot";
inline constexpr const char* kTabSprite = "ui_tab";
inline constexpr const char* kUnderlineSprite = "ui_underline";

// Fonts: the Korean face by name, which the text setter swaps per language.
inline constexpr const char* kFont = "Font/SpoqaHanSansKR-Regular";
inline constexpr const char* kFontBold = "Font/NotoSans-Bold";

// Grid, text and icon sizes.
inline constexpr float kGrid = 8;
inline constexpr int kTitleSize = 48;
inline constexpr int kBodySize = 36;
inline constexpr int kSmallSize = 28;
inline constexpr float kIcon = 96;
inline constexpr float kIconSmall = 56;
inline constexpr float kTitleBarHeight = 104;
inline constexpr float kButtonHeight = 112;
inline constexpr float kButtonWidth = 288;
inline constexpr float kCloseSize = 88;
inline constexpr float kPadding = 40;

}  // namespace Style
