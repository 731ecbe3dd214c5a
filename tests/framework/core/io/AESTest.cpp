/*
 * Checks Encode and Decode, which turn a text into Base64 ciphertext and back, with the key and
 * the vector passed as Base64 too. Answers made with OpenSSL fix the exact output for CBC with
 * three key lengths, and the other tests cover output length, round trips and failures. A failure
 * is reported as an empty text, never as an exception, so callers cannot tell it from an empty
 * input.
 */
#include "framework/core/io/AES.h"

#include <gtest/gtest.h>

#include <string>

using TLib::AES;

namespace {

// Fixtures made with `openssl enc -aes-<n>-cbc -K <hex> -iv <hex> -base64 -A`.
const char* const Key256 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";  // 00 01 .. 1f
// Base64 turns 3 bytes into 4 characters, so these 32 characters hold the 24 bytes of a 192-bit
// key.
const char* const Key192 = "jnOw99oOZFLIEPMrgJB55WL46tJSLGt7";
const char* const Key128 = "K34VFiiu0qar9xWICc9PPA==";
// 16 bytes, the block size of AES, which is the same for all three key lengths.
const char* const Iv = "8ODQwLCgkIBwYFBAMCAQAA==";  // f0 e0 .. 00
// As long as Key256, so decoding with it fails on the content and not on the key's length.
const char* const OtherKey256 = "HxwdHBsaGRgXFhUUExIREA8ODQwLCgkIBwYFBAMCAQA=";
const char* const Key10 = "AAECAwQFBgcICQ==";  // 10 bytes

}  // namespace

TEST(AES, MatchesKnownAnswersOfOpenSsl) {
    struct Case {
        const char* plain;
        const char* key;
        const char* envelope;
    };
    const Case cases[] = {
        {"0123456789abcdef", Key256, "foeSn64HASyBDYwdxVWchOGz7ncn2QseBFgvrDDqvJU="},  // 16 bytes: a padding block
        {"hello", Key256, "7gbut1IeFLXKvYRPp/DLAA=="},
        {"a", Key256, "tO4yXuz07u4myZkdnA6pfQ=="},
        {"fifteen bytes!!", Key256, "dYb1YiRE1Yk6crzJUZMwEg=="},
        {"{\"isInitialized\":true}", Key256, "U4WjWcofP5n6gV3+vxib3Uui/NVzNJ6yOAE9hltrH34="},
        {"물고기 🐟 さかな", Key256, "F7tFI5F+zfPjvhdA4x9/qLgyh8mSjT762IAo/SVvCJ4="},
        {"hello", Key128, "vR+dHDqMvbMwjHrjeWfTjg=="},
        {"hello", Key192, "dNnMZwZLkq+lHUw6xEcPbg=="},
    };
    // Each row is checked both ways, so a mistake shared by Encode and Decode cannot hide in a
    // round trip.
    for (const auto& c : cases) {
        EXPECT_EQ(AES::Encode(c.plain, Iv, c.key), c.envelope) << c.plain;
        EXPECT_EQ(AES::Decode(c.envelope, Iv, c.key), c.plain) << c.plain;
    }
}

TEST(AES, EnvelopeLengthFollowsTheBlockPadding) {
    // Padding always adds at least one byte. Up to 15 bytes fill one block of 16, which is 24
    // Base64 characters; 16 bytes need a second block, so 32 bytes and 44 characters; 32 bytes
    // need a third, so 48 bytes and 64 characters.
    for (size_t n = 1; n <= 15; ++n) EXPECT_EQ(AES::Encode(std::string(n, 'x'), Iv, Key256).size(), 24u) << n;
    EXPECT_EQ(AES::Encode(std::string(16, 'x'), Iv, Key256).size(), 44u);
    EXPECT_EQ(AES::Encode(std::string(31, 'x'), Iv, Key256).size(), 44u);
    EXPECT_EQ(AES::Encode(std::string(32, 'x'), Iv, Key256).size(), 64u);
}

TEST(AES, RoundTripsAnyText) {
    std::string big;
    for (int i = 0; i < 5000; ++i) big += "물고기 fish " + std::to_string(i) + "\n";
    // The last text holds a zero byte, so its length is given; without it the string would end
    // after the a.
    for (const std::string& text : {std::string("x"), std::string("😀"), big, std::string("a\0b", 3)}) {
        std::string envelope = AES::Encode(text, Iv, Key256);
        // The Base64 must stay on one line, even for the large text.
        EXPECT_EQ(envelope.find('\n'), std::string::npos);
        EXPECT_EQ(AES::Decode(envelope, Iv, Key256), text);
    }
}

TEST(AES, EveryFailureGivesTheEmptyText) {
    const std::string envelope = "7gbut1IeFLXKvYRPp/DLAA==";  // "hello" under Key256
    EXPECT_EQ(AES::Encode("", Iv, Key256), "");
    EXPECT_EQ(AES::Decode("", Iv, Key256), "");
    // Wrong key: the padding does not check out.
    EXPECT_EQ(AES::Decode(envelope, Iv, OtherKey256), "");
    EXPECT_EQ(AES::Decode("foeSn64HASyBDYwdxVWchOGz7ncn2QseBFgvrDDqvJU=", Iv, OtherKey256), "");
    // Not Base64, or not whole cipher blocks.
    EXPECT_EQ(AES::Decode("not base64!", Iv, Key256), "");
    // The same envelope without its closing ==, so the Base64 is incomplete.
    EXPECT_EQ(AES::Decode("7gbut1IeFLXKvYRPp/DLAA", Iv, Key256), "");
    // Valid Base64, but only 3 bytes and so no whole block.
    EXPECT_EQ(AES::Decode("AAAA", Iv, Key256), "");
    // A trailing line break is refused, not skipped.
    EXPECT_EQ(AES::Decode(envelope + "\n", Iv, Key256), "");
    // Keys and vectors of a length the cipher does not take, or not Base64.
    EXPECT_EQ(AES::Encode("hello", Iv, Key10), "");
    EXPECT_EQ(AES::Decode(envelope, Iv, Key10), "");
    EXPECT_EQ(AES::Encode("hello", Key256, Key256), "");  // a 32-byte vector
    EXPECT_EQ(AES::Encode("hello", Iv, "%%%%"), "");
    EXPECT_EQ(AES::Encode("hello", "", Key256), "");
    EXPECT_EQ(AES::Decode(envelope, Iv, ""), "");
}

TEST(AES, WrongKeyNeverYieldsTextThatIsNotUtf8) {
    // Whatever the padding check lets through, a decoded text is UTF-8 or empty.
    for (int i = 0; i < 300; ++i) {
        // A wrong key passes the padding check by chance about once in 256 tries, so many
        // different payloads are used.
        std::string envelope = AES::Encode("payload " + std::to_string(i) + " with some length", Iv, Key256);
        std::string plain = AES::Decode(envelope, Iv, OtherKey256);
        // Read as unsigned char, since with a signed char bytes from 0x80 up would be negative and
        // pass the comparison.
        for (unsigned char c : plain) ASSERT_LT(c, 0x80u) << "non-ASCII bytes from a wrong key in round " << i;
    }
}
