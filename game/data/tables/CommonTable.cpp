#include "game/data/tables/CommonTable.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/json/Schema.h"

namespace {

// The white space the invariant number styles allow around a number.
bool isNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isNumberSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Integer style: surrounding white space, one optional sign, digits only.
std::optional<int> parseInt(std::string_view text) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (!isDigit(c)) return std::nullopt;
    long long magnitude = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;  // also far out of range
    const long long v = negative ? -magnitude : magnitude;
    if (v < -2147483648LL || v > 2147483647LL) return std::nullopt;
    return static_cast<int>(v);
}

// Float style: surrounding white space, one optional sign, digits with an
// optional full stop, an optional exponent; no group separators, no hex and
// no words (infinity, NaN), and nothing beyond the float range.
std::optional<float> parseFloat(std::string_view text) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !(isDigit(s.front()) || s.front() == '.')) return std::nullopt;
    for (char c : s)
        if (!(isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return std::nullopt;
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

}  // namespace

void CommonRow::initialize() {
    // Neither parser throws, so a bad text simply reads 0 in that form.
    m_intValue = parseInt(value).value_or(0);
    m_floatValue = parseFloat(value).value_or(0.0f);
}

const engine::json::Schema<CommonRow>& CommonRow::schema() {
    // The parsed forms are known members (a file may hold them), never read.
    static const auto s = engine::json::Schema<CommonRow>()
                              .base(TLib::TableRow::schema())
                              .field("value", &CommonRow::value)
                              .getter("intValue", &CommonRow::intValue)
                              .getter("floatVlaue", &CommonRow::floatVlaue);
    return s;
}
