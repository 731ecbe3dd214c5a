/*
 * Converts between bytes and Base64 text, three bytes to four characters. Both encode overloads
 * share one routine, and decoding uses a reverse table built from the same alphabet at compile
 * time. Whole groups go through a fast loop, and a shorter last group is handled after it.
 */
#include "framework/core/io/Base64.h"

#include <array>

namespace TLib {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its six-bit value, or to -1 if it is not in the alphabet. The loop stops at
// 64, so the string's closing zero byte stays invalid.
constexpr std::array<int8_t, 256> makeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr auto Reverse = makeReverse();

std::string encodeBytes(const uint8_t* data, size_t size) {
    // Sized once and written through a pointer: appending a character at a
    // time cost most of a save's envelope.
    std::string out((size + 2) / 3 * 4, '=');
    // The buffer is already filled with "=", so the short last group writes only its data
    // characters and the padding is in place.
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= size; i += 3, o += 4) {
        // Three bytes form 24 bits, cut into four indices: "Man" gives 19, 22, 5 and 46, which is
        // "TWFu".
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        o[0] = Alphabet[v >> 18];
        o[1] = Alphabet[(v >> 12) & 63];
        o[2] = Alphabet[(v >> 6) & 63];
        o[3] = Alphabet[v & 63];
    }
    // One byte left fills two characters, two bytes fill three: "M" alone becomes "TQ==".
    if (size - i == 1) {
        uint32_t v = uint32_t(data[i]) << 16;
        o[0] = Alphabet[v >> 18];
        o[1] = Alphabet[(v >> 12) & 63];
    } else if (size - i == 2) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        o[0] = Alphabet[v >> 18];
        o[1] = Alphabet[(v >> 12) & 63];
        o[2] = Alphabet[(v >> 6) & 63];
    }
    return out;
}

}  // namespace

std::string Base64::encode(const std::vector<uint8_t>& bytes) { return encodeBytes(bytes.data(), bytes.size()); }

std::string Base64::encode(std::string_view bytes) {
    return encodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<std::vector<uint8_t>> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = 1;
        // Reading the second to last character is within bounds, as a non-empty text has at least
        // 4 here.
        if (text[text.size() - 2] == '=') padding = 2;
    }
    // Exact size, one byte less per padding sign: "TQ==" gives 3 - 2 = 1. Empty text gives an
    // empty vector, not nullopt.
    std::vector<uint8_t> out(text.size() / 4 * 3 - padding);
    uint8_t* o = out.data();
    const size_t dataChars = text.size() - padding;
    // Leaves a padded last group out of the loop, which writes three bytes each time and would
    // overrun the buffer.
    const size_t fullQuads = dataChars / 4;
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t q = 0; q < fullQuads; ++q, in += 4, o += 3) {
        const int a = Reverse[in[0]], b = Reverse[in[1]], c = Reverse[in[2]], d = Reverse[in[3]];
        // Invalid characters are -1, so a single one makes the combined value negative.
        if ((a | b | c | d) < 0) return std::nullopt;  // also a "=" inside the text
        const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        o[0] = static_cast<uint8_t>(v >> 16);
        o[1] = static_cast<uint8_t>(v >> 8);
        o[2] = static_cast<uint8_t>(v);
    }
    if (padding > 0) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4 - padding; ++k) {
            const int d = Reverse[in[k]];
            if (d < 0) return std::nullopt;
            // Puts the characters where a full group would have them: T (19) and Q (16) give
            // 0x4D0000, whose top byte is "M".
            v |= uint32_t(d) << (18 - 6 * k);
        }
        o[0] = static_cast<uint8_t>(v >> 16);
        if (padding == 1) o[1] = static_cast<uint8_t>(v >> 8);
    }
    return out;
}

}  // namespace TLib
