#pragma once
// An object to a JSON file through its schema. The file is written
// atomically (temporary file, flush, rename; the previous one kept as .bak).
#include <string>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"

namespace TLib {

class Serializer {
public:
    virtual ~Serializer() = default;

    // Asserts a file name and an object; without either nothing is written,
    // so an existing file is never replaced by an empty one. False when nothing was written.
    template <class T>
    requires engine::json::HasSchema<T>
    bool write(const std::string& filename, const T* data) {
        Console::assertion(!filename.empty());
        Console::assertion(data != nullptr);
        if (filename.empty() || !data) return false;
        return writeText(filename, engine::json::toJson(*data));
    }

protected:
    virtual bool writeText(const std::string& filename, const engine::json::Json& json);
};

}  // namespace TLib
