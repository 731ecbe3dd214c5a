#pragma once
// A text resource of the application (not a file written by Serializer)
// read into a new object through its schema, leniently: members the type
// does not know are ignored, missing ones keep their defaults.
#include <memory>
#include <string>

#include "engine/scene/Resources.h"
#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"

namespace TLib {

class Deserializer {
public:
    virtual ~Deserializer() = default;

    // Nothing, with "Failed Deserializer, not exist {0}", when there is no
    // such resource; nothing, with an error line, when its text does not read.
    template <class T>
    requires engine::json::HasSchema<T> std::unique_ptr<T> read(const std::string& filename) {
        Console::assertion(!filename.empty());
        auto asset = engine::Resources::loadText(filename);
        if (!asset) {
            Console::error("Failed Deserializer, not exist {0}", filename);
            return nullptr;
        }
        std::string error;
        auto doc = engine::json::parse(asset->text, &error);
        if (!doc) {
            Console::error("Failed Deserializer, {0}: {1}", filename, error);
            return nullptr;
        }
        auto out = std::make_unique<T>();
        try {
            T::schema().read(*doc, *out, engine::json::Mode::Lenient);
        } catch (const std::exception& e) {
            Console::error("Failed Deserializer, {0}: {1}", filename, e.what());
            return nullptr;
        }
        return out;
    }
};

}  // namespace TLib
