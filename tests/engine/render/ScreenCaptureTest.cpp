#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "engine/platform/DataFolder.h"
#include "engine/render/PngWriter.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A 3 x 2 frame: red, green, blue on the bottom row, white, black, clear on top.
class TestPixels : public PixelSource {
public:
    std::shared_ptr<Texture2D> readPixels() override {
        auto t = std::make_shared<Texture2D>(3, 2);
        t->setPixels({Color::red(), Color::green(), Color::blue(), Color::white(), Color::black(), Color::clear()});
        return t;
    }
};

TEST(ScreenCaptureTest, CaptureIsWrittenAfterTheFrameAsPngWithTopRowFirst) {
    engine::testing::Harness h;
    ScreenCapture::setSource(std::make_shared<TestPixels>());
    auto path = h.dataDir() / "shot.png";
    ScreenCapture::captureScreenshot(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    h.runFrame();
    ASSERT_TRUE(std::filesystem::exists(path));
    int w = 0, hgt = 0, ch = 0;
    unsigned char* px = stbi_load(path.string().c_str(), &w, &hgt, &ch, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(hgt, 2);
    // File row 0 is the top of the frame: white, black, clear; then red, green, blue.
    const unsigned char expected[24] = {255, 255, 255, 255, 0, 0,   0, 255, 0, 0, 0,   0,
                                        255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255};
    for (int i = 0; i < 24; ++i) EXPECT_EQ(px[i], expected[i]) << "byte " << i;
    stbi_image_free(px);
}

TEST(ScreenCaptureTest, WithoutASourceNothingIsWrittenAndTheErrorIsLogged) {
    engine::testing::Harness h;
    engine::testing::LogCapture cap;
    auto path = h.dataDir() / "none.png";
    ScreenCapture::captureScreenshot(path);
    h.runFrame();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(cap.contains("Screenshot not written"));
    EXPECT_TRUE(PngWriter::encode(0, 2, 4, {}).empty());
    EXPECT_TRUE(PngWriter::encode(2, 2, 4, std::vector<uint8_t>(3)).empty());
}

// Encoded and decoded again: every byte survives, for both channel counts and
// rows long enough that the row filter and the compressor have work to do.
TEST(ScreenCaptureTest, PngRoundTripKeepsEveryByte) {
    for (int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const int w = 257, hgt = 33;
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * hgt * channels);
        uint32_t seed = 12345;
        for (size_t i = 0; i < pixels.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            // Flat runs (like an interface) mixed with noise (like art).
            pixels[i] = (i / 97) % 3 == 0 ? static_cast<uint8_t>(seed >> 24) : static_cast<uint8_t>(i / 300);
        }
        std::vector<uint8_t> png = PngWriter::encode(w, hgt, channels, pixels);
        ASSERT_FALSE(png.empty());
        int dw = 0, dh = 0, dc = 0;
        unsigned char* back = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &dw, &dh, &dc, channels);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(dw, w);
        EXPECT_EQ(dh, hgt);
        EXPECT_EQ(dc, channels);
        size_t wrong = 0;
        for (size_t i = 0; i < pixels.size(); ++i) wrong += back[i] != pixels[i];
        EXPECT_EQ(wrong, 0u);
        stbi_image_free(back);
    }
}

}  // namespace
