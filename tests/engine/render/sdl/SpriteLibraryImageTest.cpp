/*
 * Writes image files into a resource tree of its own, has the sprite library build art from them,
 * and checks the surfaces that come back. The fixture redirects the shared resource root for the
 * length of a test, and put() fills the folder that the JSON descriptions name. Good art is
 * compared pixel by pixel with a reference decode of the same bytes; bad art must yield a
 * placeholder surface and a logged warning.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/render/sdl/SpriteLibrary.h"
#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "tests/support/PngFixtures.h"

using namespace engine;
namespace fx = engine::testing::png;

namespace {

class SpriteLibraryImage : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is static state, so its old value is kept before setRoot replaces it, for
        // TearDown to restore.
        m_previous = Resources::root();
        m_root = h.dataDir() / "res";
        std::filesystem::create_directories(m_root / "Sprite" / "Test");
        Resources::setRoot(m_root);
    }
    void TearDown() override { Resources::setRoot(m_previous); }

    void put(const std::string& file, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary: it is flushed and closed at the end of the statement, before
        // build() reads the file. Binary mode keeps newline bytes in the image from being
        // translated.
        std::ofstream(m_root / "Sprite" / "Test" / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    engine::testing::Harness h;
    std::filesystem::path m_root, m_previous;
};

TEST_F(SpriteLibraryImage, PngArtIsDecodedIntoTheRenderersSurfaceFormat) {
    // Two channels in the file against four in the surface: copying the bytes unconverted could
    // not pass.
    const fx::Kind kind{"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8};
    const std::vector<uint8_t> file = fx::make(kind, 21, 9);
    put("pic.png", file);
    std::vector<uint8_t> ref;
    int w = 0, hgt = 0;
    ASSERT_TRUE(fx::referenceRgba(file, &ref, &w, &hgt));

    engine::testing::LogCapture log;
    sdl::SpriteArt art = sdl::SpriteLibrary::instance().build("pic", R"({"image": "Sprite/Test/pic"})");
    ASSERT_NE(art.surface, nullptr);
    EXPECT_FALSE(art.placeholder);
    EXPECT_EQ(log.count(LogType::Warning), 0u);
    EXPECT_EQ(art.surface->format->format, static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(art.surface->w, 21);
    ASSERT_EQ(art.surface->h, 9);
    EXPECT_EQ(art.size, Vector2(21, 9));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 21; ++x) {
            Uint8 r, g, b, a;
            // Pitch is in bytes and may exceed 21 * 4 = 84, so the row is found in bytes before
            // the cast to pixels.
            const auto* row = static_cast<const uint8_t*>(art.surface->pixels) + y * art.surface->pitch;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], art.surface->format, &r, &g, &b, &a);
            // The reference is packed without row padding: pixel (2, 1) starts at (1 * 21 + 2) * 4
            // = 92.
            const uint8_t* p = &ref[(static_cast<size_t>(y) * 21 + x) * 4];
            ASSERT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{p[0], p[1], p[2], p[3]}))
                << "at " << x << "," << y;
        }
    SDL_FreeSurface(art.surface);
}

TEST_F(SpriteLibraryImage, UnreadableArtIsWarnedAboutAndDrawnAsThePlaceholder) {
    const std::vector<uint8_t> good = fx::make({"RGB", PNG_COLOR_TYPE_RGB, 8}, 40, 40);
    // The first half of a valid PNG: the file is found and begins well, but its data stops early.
    put("cut.png", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));
    // Art is PNG only: a JPEG is not decoded.
    put("photo.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0xFF, 0xD9});
    for (const char* name : {"cut", "photo", "absent"}) {
        SCOPED_TRACE(name);
        engine::testing::LogCapture log;
        sdl::SpriteArt art =
            sdl::SpriteLibrary::instance().build(name, std::string(R"({"image": "Sprite/Test/)") + name + "\"}");
        EXPECT_TRUE(art.placeholder);
        ASSERT_NE(art.surface, nullptr);
        // The cut image is 40 wide, so a width of 32 also rules out a partly decoded picture.
        EXPECT_EQ(art.surface->w, 32);
        EXPECT_TRUE(
            log.contains(std::string("Sprite ") + name + ": image Sprite/Test/" + name + " could not be loaded"));
        SDL_FreeSurface(art.surface);
    }
}

}  // namespace
