#include "framework/core/io/Base64.h"

#include <array>

namespace TLib {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeReverse()
{
    std::array<int8_t, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr auto Reverse = makeReverse();

std::string encodeBytes(const uint8_t* data, size_t size)
{
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += Alphabet[v >> 18];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    if (size - i == 1) {
        uint32_t v = uint32_t(data[i]) << 16;
        out += Alphabet[v >> 18];
        out += Alphabet[(v >> 12) & 63];
        out += "==";
    } else if (size - i == 2) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += Alphabet[v >> 18];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

} // namespace

std::string Base64::encode(const std::vector<uint8_t>& bytes) { return encodeBytes(bytes.data(), bytes.size()); }

std::string Base64::encode(std::string_view bytes)
{
    return encodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<std::vector<uint8_t>> Base64::decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = 1;
        if (text[text.size() - 2] == '=')
            padding = 2;
    }
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    size_t dataChars = text.size() - padding;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        int valid = 0;
        for (size_t k = 0; k < 4; ++k) {
            size_t pos = i + k;
            if (pos >= dataChars) {
                v <<= 6;   // padding
                continue;
            }
            int8_t d = Reverse[static_cast<unsigned char>(text[pos])];
            if (d < 0)
                return std::nullopt;   // also a "=" inside the text
            v = (v << 6) | static_cast<uint32_t>(d);
            ++valid;
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (valid >= 3)
            out.push_back(static_cast<uint8_t>(v >> 8));
        if (valid == 4)
            out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

} // namespace TLib
