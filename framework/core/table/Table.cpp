/*
 * Holds the row-type-independent half of table reading, so that the templates in the header only
 * supply a schema and a way to make rows. A read goes through requireAsset, which throws on a null
 * asset, and then to readRows or readObject. Those two turn parse and schema errors into one
 * logged line and a false result, which the caller answers by emptying its list.
 */
#include "framework/core/table/Table.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/json/Schema.h"
#include "framework/core/base/TypeName.h"
#include "framework/core/console/StringFormat.h"
#include "framework/core/io/AES.h"

namespace TLib {

namespace {

void logReadError(const std::exception& e) {
    // "<error type>: <message>", logged as it stands (the message may hold braces).
    std::string type = typeNameOf(e);
    // A name containing '<' stays whole, because its last "::" may lie inside a template argument.
    size_t cut = type.rfind("::");
    if (cut != std::string::npos && type.find('<') == std::string::npos) type = type.substr(cut + 2);
    Console::error(type + ": " + e.what());
}

}  // namespace

void TableCore::requireAsset(const std::string& filePath, const std::shared_ptr<const engine::TextAsset>& asset) {
    if (asset) return;
    Console::assertion(false, "Failed load table, not found {0}", filePath);
    throw std::runtime_error(format("Failed load table, not found {0}", filePath));
}

std::string TableCore::tableText(const engine::TextAsset& asset, const std::string& cryptoIv,
                                 const std::string& cryptoKey) {
    return (cryptoIv.empty() || cryptoKey.empty()) ? asset.text : AES::Decode(asset.text, cryptoIv, cryptoKey);
}

bool TableCore::readRows(const std::string& text, const engine::json::SchemaCore& schema,
                         const std::function<void*()>& newRow) {
    std::string parseError;
    auto doc = engine::json::parse(text, &parseError);
    if (!doc) {
        Console::error("ParseError: " + parseError);
        return false;
    }
    try {
        if (!doc->is_array()) engine::json::detail::typeError("an array of rows", *doc);
        size_t index = 0;
        // newRow() has already put the row in the caller's list when reading it fails, so after a
        // failure at index 2 the list holds three rows, the last one incomplete.
        for (const auto& item : *doc) {
            try {
                schema.readObject(item, newRow(), engine::json::Mode::Strict);
            } catch (const engine::json::ReadError& e) {
                // Adds the row's position to the error, such as "[2]" for the third row.
                throw e.within("[" + std::to_string(index) + "]");
            }
            ++index;
        }
    } catch (const std::exception& e) {
        logReadError(e);
        return false;
    }
    return true;
}

bool TableCore::readObject(const std::string& text, const engine::json::SchemaCore& schema, void* out) {
    std::string parseError;
    auto doc = engine::json::parse(text, &parseError);
    if (!doc) {
        Console::error("ParseError: " + parseError);
        return false;
    }
    try {
        schema.readObject(*doc, out, engine::json::Mode::Strict);
    } catch (const std::exception& e) {
        logReadError(e);
        return false;
    }
    return true;
}

// Needs a count above 0, since the range excludes its upper end; getRandId tests for an empty
// table first.
size_t TableCore::randomIndex(size_t count) {
    return static_cast<size_t>(engine::Random::range(0, static_cast<int>(count)));
}

}  // namespace TLib
