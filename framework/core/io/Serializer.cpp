/*
 * Turns a JSON value into text and passes it to the atomic file write; a failure of either step is
 * logged and answered with false.
 */
#include "framework/core/io/Serializer.h"

#include "engine/json/Schema.h"
#include "engine/platform/DataFolder.h"

namespace TLib {

bool Serializer::writeText(const std::string& filename, const engine::json::Json& json) {
    std::string error;
    auto text = engine::json::dump(json, &error);
    // Dumping comes before the file is touched, so a value that cannot be dumped leaves an
    // existing file as it was.
    if (!text) {
        Console::error("Failed Serializer, {0}: {1}", filename, error);
        return false;
    }
    if (!engine::platform::Files::writeAtomic(filename, *text)) {
        Console::error("Failed Serializer, cannot write {0}", filename);
        return false;
    }
    return true;
}

}  // namespace TLib
