/*
 * Compresses byte buffers to bzip2 and back, checks the stream header, and reads packed text
 * wrapped in Base64. Bad input of either form is expected to surface as std::runtime_error instead
 * of an empty or partial result.
 */
#include "framework/core/io/SharpBZip2.h"

#include "framework/core/io/Base64.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using TLib::SharpBZip2;

namespace {

// Repeatable data without a seed: every seventh byte comes from a small generator, the rest cycle
// through a to m, so it compresses but is not trivial.
std::vector<uint8_t> sample(size_t n) {
    std::vector<uint8_t> data;
    uint32_t x = 1;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        data.push_back(static_cast<uint8_t>(i % 7 == 0 ? (x >> 24) : 'a' + i % 13));
    }
    return data;
}

}  // namespace

TEST(SharpBZip2, RoundTripsBytesWithTheBlockSize3Header) {
    // Level 3 uses blocks of 300,000 bytes, so 700,000 spans several blocks; empty input still has
    // to yield a header.
    for (size_t n : {size_t(0), size_t(1), size_t(1000), size_t(700'000)}) {
        auto data = sample(n);
        auto packed = SharpBZip2::Compress(data);
        ASSERT_GE(packed.size(), 4u);
        EXPECT_EQ(std::string(packed.begin(), packed.begin() + 4), "BZh3") << n;
        EXPECT_EQ(SharpBZip2::Decompress(packed), data) << n;
    }
}

TEST(SharpBZip2, DecompressesBase64TextToUtf8) {
    std::string text = "물고기 fish 🐟";
    auto packed = SharpBZip2::Compress(std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(SharpBZip2::Decompress(TLib::Base64::encode(packed)), text);
}

TEST(SharpBZip2, ErrorsReachTheCaller) {
    auto packed = SharpBZip2::Compress(sample(5000));
    std::vector<uint8_t> notBzip2 = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    std::vector<uint8_t> truncated(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    std::vector<uint8_t> damaged = packed;
    // Flips every bit of one byte in the middle, leaving the header and the length intact.
    damaged[damaged.size() / 2] ^= 0xFF;
    EXPECT_THROW(SharpBZip2::Decompress(notBzip2), std::runtime_error);
    EXPECT_THROW(SharpBZip2::Decompress(truncated), std::runtime_error);
    EXPECT_THROW(SharpBZip2::Decompress(damaged), std::runtime_error);
    EXPECT_THROW(SharpBZip2::Decompress(std::vector<uint8_t>{}), std::runtime_error);
    EXPECT_THROW(SharpBZip2::Decompress(std::string_view("not base64")), std::runtime_error);
}
