// The text fitter shrinks a label whose word is wider than its box, never
// below its floor, and gives the label its size back for a text that fits.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/UITextFitter.h"
#include "tests/support/PlayFixture.h"

TEST(UITextFitter, ShrinksALabelUntilItsLongestWordFitsAndGivesTheSizeBackForAShortText) {
    engine::sdl::SdlFontMetrics::install();
    gametest::PlayFixture f;
    engine::Node label = engine::Node(engine::World::instance().findByPath("RootCanvas")).child("Label").rect(
        {0.5f, 0.5f}, {240, 96});  // "Конфиденциальность" fits whole at 22 px of the real font, not at 23
    auto* text = label.add<engine::ui::Text>();
    text->setFontSize(36);
    text->setWrap(true);
    text->setText("Short");
    label.add<UITextFitter>()->m_minSize = 20;
    f.h.runFrames(2);
    EXPECT_EQ(text->fontSize(), 36);

    // One word wider than the box: the largest size at which it fits whole.
    text->setText("Конфиденциальность");
    f.h.runFrames(2);
    const int fitted = text->fontSize();
    EXPECT_LT(fitted, 36);
    EXPECT_GE(fitted, 20);
    EXPECT_TRUE(UITextFitter::fits(*text));
    text->setFontSize(fitted + 1);
    EXPECT_FALSE(UITextFitter::fits(*text));
    text->setFontSize(fitted);

    // Short words fit at the full size again; a word that cannot fit at all stops at the floor.
    text->setText("Two words");
    f.h.runFrames(2);
    EXPECT_EQ(text->fontSize(), 36);
    text->setText("Donaudampfschifffahrtsgesellschaftskapitän");
    f.h.runFrames(2);
    EXPECT_EQ(text->fontSize(), 20);
    text->setText("Short");
    f.h.runFrames(2);
    EXPECT_EQ(text->fontSize(), 36);
}
