#pragma once
// A row of the asset form of a table: rows parsed from spreadsheet cells
// into an asset ahead of time, then turned into table rows at load. Each
// reader takes the cell at `i` and moves `i` on by one before converting,
// so a failed conversion still leaves `i` at the next cell.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/console/Console.h"
#include "framework/core/system/SystemHelper.h"

namespace TLib {

class TableRowAsset {
public:
    int id = 0;

    virtual ~TableRowAsset() = default;

    // Reads the id; asset rows override it and read their further cells in order.
    virtual void parse(const std::vector<std::string>& cells, int& i);

    static const engine::json::Schema<TableRowAsset>& schema();

    // A failed conversion logs "value : {0}, column {1}, {2}" and gives 0.
    static int toInt(const std::vector<std::string>& cells, int& i);
    static float toFloat(const std::vector<std::string>& cells, int& i);
    static bool toBool(const std::vector<std::string>& cells, int& i);
    // With checkNewLine, every backslash-n pair becomes a line break.
    static std::string toString(const std::vector<std::string>& cells, int& i, bool checkNewLine);
    // The cell split at the separator, each piece converted to T (int,
    // float, double, bool or std::string); nothing when a piece fails.
    template <class T>
    static std::optional<std::vector<T>> toList(const std::vector<std::string>& cells, char seperator, int& i) {
        const int column = i;
        const std::string& cell = takeCell(cells, i);
        std::vector<T> out;
        for (const auto& piece : SystemHelper::fsplit(cell, seperator)) {
            std::string error;
            if constexpr (std::is_same_v<T, std::string>) {
                out.push_back(piece);
                continue;
            } else if constexpr (std::is_same_v<T, bool>) {
                auto v = parseBool(piece, &error);
                if (v) {
                    out.push_back(*v);
                    continue;
                }
            } else if constexpr (std::is_integral_v<T>) {
                auto v = parseInt(piece, &error);
                if (v) {
                    out.push_back(static_cast<T>(*v));
                    continue;
                }
            } else {
                static_assert(std::is_floating_point_v<T>,
                              "toList converts to int, float, double, bool or std::string");
                auto v = parseFloat(piece, &error);
                if (v) {
                    out.push_back(static_cast<T>(*v));
                    continue;
                }
            }
            logConversionError(cell, column, error);
            return std::nullopt;
        }
        return out;
    }

private:
    // Throws std::out_of_range past the last cell.
    static const std::string& takeCell(const std::vector<std::string>& cells, int& i);
    static std::optional<int> parseInt(std::string_view text, std::string* error);
    static std::optional<double> parseFloat(std::string_view text, std::string* error);
    // "true" or "false" in any case, as a list of flags is written.
    static std::optional<bool> parseBool(std::string_view text, std::string* error);
    static void logConversionError(const std::string& cell, int column, const std::string& error);
};

}  // namespace TLib
