/*
 * Converts text cells into typed values for the asset form of table rows. The to... functions take
 * the cell at the shared index i and advance it, so calls must follow the column order. Numeric
 * cells that do not convert are logged with their column and become 0, letting the rest of the row
 * be read, whereas running out of cells throws.
 */
#include "framework/core/table/TableRowAsset.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/json/Schema.h"

namespace TLib {

namespace {

std::string_view trimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// Consumes one cell for the id and leaves i on the following column.
void TableRowAsset::parse(const std::vector<std::string>& cells, int& i) { id = toInt(cells, i); }

const engine::json::Schema<TableRowAsset>& TableRowAsset::schema() {
    static const auto s = engine::json::Schema<TableRowAsset>().field("id", &TableRowAsset::id);
    return s;
}

const std::string& TableRowAsset::takeCell(const std::vector<std::string>& cells, int& i) {
    if (i < 0 || static_cast<size_t>(i) >= cells.size())
        throw std::out_of_range("cell index " + std::to_string(i) + " outside " + std::to_string(cells.size()) +
                                " cells");
    // The index moves only after the bounds check, so a throw leaves it unchanged; with i = 2 this
    // returns cells[2] and leaves i at 3.
    return cells[static_cast<size_t>(i++)];
}

// Surrounding blanks and a leading sign are allowed, as spreadsheets export them.
std::optional<int> TableRowAsset::parseInt(std::string_view text, std::string* error) {
    std::string_view s = trimBlanks(text);
    // std::from_chars accepts a leading minus but not a plus, so the plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Tested ahead of the general failure so that 99999999999 is reported as too large and not as
    // malformed.
    if (ec == std::errc::result_out_of_range) {
        *error = "the value is outside the range of an int";
        return std::nullopt;
    }
    // The parse must end exactly at the end of the text: "12a" and "3.0" both stop early and are
    // rejected.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) {
        *error = "not an integer";
        return std::nullopt;
    }
    return value;
}

std::optional<double> TableRowAsset::parseFloat(std::string_view text, std::string* error) {
    std::string_view s = trimBlanks(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also reads "inf" and "nan", which isfinite refuses. The float limit is checked on
    // the double because toFloat narrows the result; 1e39 fits a double but is refused here.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value) ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        *error = "not a number";
        return std::nullopt;
    }
    return value;
}

std::optional<bool> TableRowAsset::parseBool(std::string_view text, std::string* error) {
    std::string s(trimBlanks(text));
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true") return true;
    if (s == "false") return false;
    *error = "not true or false";
    return std::nullopt;
}

void TableRowAsset::logConversionError(const std::string& cell, int column, const std::string& error) {
    Console::error("value : {0}, column {1}, {2}", cell, column, error);
}

int TableRowAsset::toInt(const std::vector<std::string>& cells, int& i) {
    // Saved before takeCell advances i, so the log names the failing cell's own zero-based column.
    const int column = i;
    const std::string& cell = takeCell(cells, i);
    std::string error;
    if (auto v = parseInt(cell, &error)) return *v;
    logConversionError(cell, column, error);
    return 0;
}

float TableRowAsset::toFloat(const std::vector<std::string>& cells, int& i) {
    const int column = i;
    const std::string& cell = takeCell(cells, i);
    std::string error;
    if (auto v = parseFloat(cell, &error)) return static_cast<float>(*v);
    logConversionError(cell, column, error);
    return 0.f;
}

// Reads the cell as an integer: "0" is false, "1" or "2" is true, and a cell that is not an
// integer is logged and gives false.
bool TableRowAsset::toBool(const std::vector<std::string>& cells, int& i) { return toInt(cells, i) != 0; }

std::string TableRowAsset::toString(const std::vector<std::string>& cells, int& i, bool checkNewLine) {
    std::string text = takeCell(cells, i);
    if (!checkNewLine || text.empty()) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t k = 0; k < text.size(); ++k) {
        // Turns a backslash followed by n into one line break, so the four characters a, \, n, b
        // become three. The length test keeps a backslash at the very end as it is.
        if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] == 'n') {
            out += '\n';
            ++k;
        } else {
            out += text[k];
        }
    }
    return out;
}

}  // namespace TLib
