/*
 * Compares PngDecoder and decodeImage with pictures made in memory and read back by a separate
 * reference reader. The reference is RGBA with the top row first, while the code under test gives
 * ARGB words at the caller's pitch, RGBA rows from the bottom up, or a texture, so the tests
 * convert pixel order and row order before comparing. Broken, oversized and missing input must be
 * turned down without a picture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/render/ImageDecoder.h"
#include "engine/testing/Harness.h"
#include "tests/support/PngFixtures.h"

using namespace engine;
namespace fx = engine::testing::png;

namespace {

// At 1 bit a pixel a row takes 13 bits, which is 2 bytes with 3 bits to spare; at 4 bits it takes
// 52, or 6 and a half bytes. Unequal sides also show up swapped axes.
constexpr int kW = 13, kH = 7;  // odd sizes: packed rows of the small bit depths end mid-byte

// Packs pixel i, stored as R, G, B, A bytes, into one word: 10 20 30 FF in hex becomes 0xFF102030.
// The casts come before the shifts because an alpha of 128 or more shifted by 24 does not fit a
// signed int.
uint32_t argbAt(const std::vector<uint8_t>& rgba, size_t i) {
    const uint8_t* p = &rgba[i * 4];
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 |
           p[2];
}

TEST(PngDecoder, EveryKindComesOutAsTheRowDecoderReadsIt) {
    for (const fx::Kind& kind : fx::allKinds()) {
        SCOPED_TRACE(kind.name);
        const std::vector<uint8_t> file = fx::make(kind, kW, kH);
        ASSERT_FALSE(file.empty());
        std::vector<uint8_t> ref;
        int rw = 0, rh = 0;
        ASSERT_TRUE(fx::referenceRgba(file, &ref, &rw, &rh));
        ASSERT_EQ(rw, kW);
        ASSERT_EQ(rh, kH);
        // Alpha can come from the colour type itself or from transparency added to a kind without
        // an alpha channel.
        if (kind.transparency || kind.colorType & PNG_COLOR_MASK_ALPHA) {
            // The fixture really has see-through pixels, or the alpha path goes untested.
            size_t clear = 0;
            for (size_t i = 0; i < ref.size(); i += 4) clear += ref[i + 3] != 255;
            ASSERT_GT(clear, 0u);
        }

        // Into ARGB words, rows further apart than the picture is wide: the gap stays untouched.
        constexpr uint32_t kGap = 0xdeadbeef;
        // 13 pixels and 3 spare words make 16 words a row. The decoder takes its pitch in bytes,
        // hence 16 * 4 = 64 in the call below.
        const size_t pitchWords = kW + 3;
        std::vector<uint32_t> argb(pitchWords * kH, kGap);
        PngDecoder png(file.data(), file.size());
        ASSERT_TRUE(png.ok());
        EXPECT_EQ(png.width(), kW);
        EXPECT_EQ(png.height(), kH);
        ASSERT_TRUE(png.readArgb(argb.data(), pitchWords * 4));
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(argb[y * pitchWords + x], argbAt(ref, static_cast<size_t>(y) * kW + x))
                    << "at " << x << "," << y;
            for (size_t x = kW; x < pitchWords; ++x) ASSERT_EQ(argb[y * pitchWords + x], kGap);
        }

        // Into texture order: the file's top row is the texture's last.
        std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
        PngDecoder again(file.data(), file.size());
        // Takes no pitch: rows are packed at 13 * 4 = 52 bytes, so file row 0 is expected at
        // texture row 6, byte 312.
        ASSERT_TRUE(again.readRgbaBottomUp(rgba.data()));
        for (int y = 0; y < kH; ++y)
            ASSERT_EQ(0, std::memcmp(&rgba[static_cast<size_t>(kH - 1 - y) * kW * 4],
                                     &ref[static_cast<size_t>(y) * kW * 4], kW * 4))
                << "file row " << y;
    }
}

TEST(PngDecoder, FilesAreReadAsTheirBytesAre) {
    engine::testing::Harness h;
    const std::vector<uint8_t> bytes = fx::make(fx::allKinds().back(), kW, kH);
    const auto path = h.dataDir() / "art.png";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the decoder opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<uint32_t> fromFile(kW * kH), fromMemory(kW * kH);
    PngDecoder file(path);
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(file.readArgb(fromFile.data(), kW * 4));
    PngDecoder memory(bytes.data(), bytes.size());
    ASSERT_TRUE(memory.readArgb(fromMemory.data(), kW * 4));
    EXPECT_EQ(fromFile, fromMemory);
    // A missing file shows in ok(), just as unreadable bytes do.
    EXPECT_FALSE(PngDecoder(h.dataDir() / "missing.png").ok());
}

TEST(PngDecoder, BrokenOrOversizedInputGivesNothing) {
    const fx::Kind rgb{"RGB", PNG_COLOR_TYPE_RGB, 8};
    const fx::Kind grey{"grey", PNG_COLOR_TYPE_GRAY, 8};
    const std::vector<uint8_t> good = fx::make(rgb, 64, 64);
    ASSERT_FALSE(good.empty());
    // The first IDAT's data starts after the signature (8), IHDR (25) and the IDAT's length and type (8).
    std::vector<uint8_t> flipped = good;
    // Inverts four bits of the byte at offset 61, which is 20 bytes into the pixel data. The
    // chunk's length and checksum stay as they were, so the header still reads and the fault only
    // comes out with the pixels.
    flipped[8 + 25 + 8 + 20] ^= 0x55;
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00,
                                       0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xD9};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool headerReads;  // the size is known before the pixels turn out broken
    };
    // 33 bytes hold the signature (8) and the whole IHDR (25). The size is there, but ok() is
    // still expected to be false as no pixel data follows.
    const Case cases[] = {
        {"empty", {}, false},
        {"a JPEG", jpeg, false},
        {"the signature and header only", std::vector<uint8_t>(good.begin(), good.begin() + 33), false},
        {"cut in the middle of the pixels", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), true},
        {"a damaged pixel chunk", flipped, true},
        {"wider than the limit", fx::make(grey, PngDecoder::kMaxSide + 1, 1), false},
        {"taller than the limit", fx::make(grey, 1, PngDecoder::kMaxSide + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngDecoder png(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(png.ok(), c.headerReads);
        std::vector<uint32_t> pixels(64 * 64);
        // Called even when ok() is false: reading from such a decoder has to return false too.
        EXPECT_FALSE(png.readArgb(pixels.data(), 64 * 4));
        EXPECT_EQ(decodeImage(c.bytes), nullptr);
    }
    // Rows closer together than the picture is wide would overrun the caller's rows.
    std::vector<uint32_t> pixels(64 * 64);
    PngDecoder png(good.data(), good.size());
    ASSERT_TRUE(png.ok());
    // 63 * 4 = 252 bytes a row, where 64 pixels need 256.
    EXPECT_FALSE(png.readArgb(pixels.data(), 63 * 4));
    // The limit itself still decodes.
    const std::vector<uint8_t> widest = fx::make(grey, PngDecoder::kMaxSide, 1);
    auto texture = decodeImage(widest);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), PngDecoder::kMaxSide);
}

TEST(PngDecoder, DownloadsBecomeTexturesCountingRowsFromTheBottom) {
    const fx::Kind kind{"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true};
    const std::vector<uint8_t> file = fx::make(kind, kW, kH);
    std::vector<uint8_t> ref;
    int rw = 0, rh = 0;
    ASSERT_TRUE(fx::referenceRgba(file, &ref, &rw, &rh));
    auto texture = decodeImage(file);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->width(), kW);
    ASSERT_EQ(texture->height(), kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint8_t* p = &ref[(static_cast<size_t>(y) * kW + x) * 4];
            // The texture counts y from the bottom, so file row 0 is read at y = 6 and file row 6
            // at y = 0.
            const Color c = texture->getPixel(x, kH - 1 - y);
            ASSERT_TRUE(Color::fromBytes(p[0], p[1], p[2], p[3]) == c) << "at " << x << "," << y;
        }
}

}  // namespace
