/*
 * Pins down a strict Base64 codec: known pairs of plain and encoded text are checked in both
 * directions through the byte and the string overload, then a list of malformed texts must come
 * back as an empty optional.
 */
#include "framework/core/io/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TLib::Base64;

namespace {

std::vector<uint8_t> bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        const char* plain;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::encode(bytes(c.plain)), c.text);
        EXPECT_EQ(Base64::encode(std::string_view(c.plain)), c.text);
        auto back = Base64::decode(c.text);
        // Stops the test here on failure, because the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, bytes(c.plain)) << c.text;
    }
    // Both characters beyond the letters and digits, and every byte value.
    EXPECT_EQ(Base64::encode(std::vector<uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
    std::vector<uint8_t> all;
    // An int counter is needed: a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    // 256 bytes are 85 groups of three plus one, so this text also ends in padding.
    EXPECT_EQ(Base64::decode(Base64::encode(all)).value(), all);
}

TEST(Base64, RejectsWhatIsNotStrictBase64) {
    const char* rejected[] = {
        "Zg",  // padding missing
        "Zg=",  // length not a multiple of 4
        "Zm9v\n",  // line break
        " Zm9v",  // whitespace
        "Zm 9",  // inner space
        "Zm9-",  // URL-safe alphabet
        "Zm9_",
        "Z===",  // too much padding
        "====",
        "Zg==Zm9v",  // padding inside
        "Zm=v",     "Zm9v\x80\x80\x80\x80",
    };
    for (const char* text : rejected) EXPECT_FALSE(Base64::decode(text).has_value()) << text;
}
