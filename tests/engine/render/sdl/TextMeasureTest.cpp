// The layout's width of a text is the width the renderer draws it at: in
// every script the game's languages use, at the sizes its windows use, the
// drawn pixels of a text stay within the box its measured width gives it.
// Per-letter advances do not see what drawing a run whole does (kerning,
// the shaping of Thai and Devanagari, the spacing around Hangul in the CJK
// face, ligatures, a last letter's ink past its advance), so the layout
// measures each run whole through the same faces.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"

using namespace engine;

namespace {

struct Sample {
    const char* script;
    const char* font;
    const char* text;
};

// The game's fonts as its languages pick them: the Korean font for most (its CJK face also has
// Latin, Vietnamese and Cyrillic letters), the Japanese and Thai ones, and the fallback faces.
constexpr const char* kKr = "Font/SpoqaHanSansKR-Regular";
const Sample kSamples[] = {
    {"Cyrillic", kKr, "Конфиденциальность"},
    {"Cyrillic", kKr, "Прочная удочка вытащит рыбу потяжелее"},
    {"Latin", kKr, "A stronger rod lands heavier fish."},
    {"Latin kerning", "Font/Default", "AVATAR Yeni tekne: Tavşan, LTA"},
    {"Latin ligatures", "Font/Default", "Çiftlik işleri fiyatı ffl"},
    {"Latin accents", kKr, "¡Tu barco está listo! Ferme la marina"},
    {"Vietnamese", kKr, "Tế đàn lớn dần theo mỗi con cá bạn câu được"},
    {"Hangul", kKr, "튼튼한 낚싯대는 더 무거운 물고기를, 긴 낚싯줄은"},
    {"Japanese", "Font/SpoqaHanSansJP-Regular", "祭壇は魚を釣るたびに成長します。ここでフ"},
    {"Chinese SC", "Font/NotoSansCJKsc-Regular", "祭坛会随着你钓到的每条鱼而成长"},
    {"Chinese TC", "Font/NotoSansCJKtc-Regular", "祭壇會隨著你釣到的每條魚而成長"},
    {"Thai", "Font/NotoSansThai-Regular", "แท่นบูชาเติบโตขึ้นทุกครั้งที่คุณตกปลาได้ ที่นี่"},
    {"Devanagari", kKr, "इन मछलियों को पकड़ने के लिए Wavemoor आपके लिए बेहतर विज्ञापन"},
    {"Devanagari", "Font/NotoSansDevanagari-Regular", "हिन्दी क्षत्रिय श्री"},
    {"Mixed faces", kKr, "Lv.{0} ▶ Lv.{1} 魚 ไทย Рыба"},
};
// The body, small and title sizes, and sizes a label shrinks to.
const int kSizes[] = {19, 21, 24, 28, 36, 48};

// A root canvas on the 1920 x 1080 screen: canvas units are pixels.
struct Stage {
    engine::testing::Harness h;
    Entity* canvas;
    Stage() {
        Screen::setSize(1920, 1080);
        sdl::SdlFontMetrics::install();
        canvas = Entity::create("Canvas");
        canvas->addComponent<ui::Canvas>();
    }
    ~Stage() { Screen::reset(); }
    // White text in a box by its lower-left corner (canvas origin bottom-left).
    ui::Text* text(const Sample& s, int size, float x, float y, float w, float h, ui::TextAnchor anchor) {
        auto* t = Node(canvas).child("Text").rect({0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}).add<ui::Text>();
        t->setFont(s.font);
        t->setFontSize(size);
        t->setColor({1, 1, 1, 1});
        t->setAlignment(anchor);
        t->setText(s.text);
        return t;
    }
};

// The columns, in screen pixels, that hold any drawn pixel: [first, last]; first > last when none.
struct Ink {
    int first = 1 << 30, last = -1;
};
Ink inkColumns(const sdl::OffscreenTarget& t) {
    Ink ink;
    SDL_Surface* s = t.surface();
    if (!s || SDL_LockSurface(s) != 0) return ink;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & 0x00FFFFFFu) != 0) {  // anything but the black it is cleared to
                ink.first = std::min(ink.first, x);
                ink.last = std::max(ink.last, x);
            }
    }
    SDL_UnlockSurface(s);
    return ink;
}

float widest(const std::vector<ui::TextLine>& lines) {
    float w = 0;
    for (const auto& l : lines) w = std::max(w, l.width);
    return w;
}

std::string what(const Sample& s, int size) { return std::string(s.script) + " at " + std::to_string(size) + ": " + s.text; }

}  // namespace

// A text centred in a box exactly as wide as its measured width, the way a label shrunk to fit
// its button lies there: its pixels stay inside the box (within a pixel), and the box is no wider
// than the drawing plus the last letter's own margin.
TEST(TextMeasure, ATextDrawsWithinItsMeasuredWidthInEveryScript) {
    for (const Sample& s : kSamples)
        for (int size : kSizes) {
            SCOPED_TRACE(what(s, size));
            Stage st;
            ui::Text* probe = st.text(s, size, 0, 0, 10, 10, ui::TextAnchor::MiddleLeft);
            const float measured = probe->preferredWidth();
            destroyImmediate(probe->entity());
            ASSERT_GT(measured, 0.f);
            const float x0 = 40;
            st.text(s, size, x0, 400, measured, size * 2.f, ui::TextAnchor::MiddleCenter);
            st.h.runFrame();
            sdl::OffscreenTarget target;
            ASSERT_TRUE(target.ok());
            target.render();
            const Ink ink = inkColumns(target);
            ASSERT_LE(ink.first, ink.last) << "nothing drawn";
            EXPECT_GE(ink.first, x0 - 1);
            EXPECT_LE(ink.last + 1, x0 + measured + 1);
            // Not measured wider than drawn either: at most the side bearings of the ends apart.
            EXPECT_LE(measured - (ink.last + 1 - ink.first), std::max(3.f, size * 0.3f));
        }
}

// Wrapped in a box narrower than the text, every drawn line keeps inside the box.
TEST(TextMeasure, WrappedLinesDrawWithinTheirBoxInEveryScript) {
    for (const Sample& s : kSamples) {
        const int size = 36;
        SCOPED_TRACE(what(s, size));
        Stage st;
        ui::Text* probe = st.text(s, size, 0, 0, 10, 10, ui::TextAnchor::UpperLeft);
        const float full = probe->preferredWidth();
        destroyImmediate(probe->entity());
        const float box = std::max(size * 4.f, full * 0.45f);
        const float x0 = 100;
        ui::Text* t = st.text(s, size, x0, 100, box, 900, ui::TextAnchor::UpperLeft);
        t->setWrap(true);
        st.h.runFrame();
        const auto lines = t->lines();
        EXPECT_GE(lines.size(), 2u);
        EXPECT_LE(widest(lines), box + 1e-3f);
        sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        target.render();
        const Ink ink = inkColumns(target);
        ASSERT_LE(ink.first, ink.last) << "nothing drawn";
        EXPECT_GE(ink.first, x0 - 1);
        EXPECT_LE(ink.last + 1, x0 + box + 1);
    }
}
