#pragma once
// Settings assets: JSON under "Settings/", loaded once by path and kept for
// the run; their values overlay the code defaults and unknown members are
// ignored. A missing asset leaves the instance empty.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/scene/Resources.h"
#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"

template <class T>
class SettingsAsset {
public:
    static T* load(const char* path) {
        auto& s = slot();
        if (s) return s.get();
        auto asset = engine::Resources::loadText(path);
        if (!asset) {
            TLib::Console::error(std::string("Failed load settings, not found ") + path);
            return nullptr;
        }
        std::string error;
        auto json = engine::json::parse(asset->text, &error);
        auto settings = std::make_unique<T>();
        try {
            if (!json) throw std::runtime_error(error);
            T::schema().read(*json, *settings, engine::json::Mode::Lenient);
        } catch (const std::exception& e) {
            TLib::Console::error(std::string(path) + ": " + e.what());
        }
        s = std::move(settings);
        return s.get();
    }
    static void unload() { slot().reset(); }

private:
    static std::unique_ptr<T>& slot() {
        static auto* s = new std::unique_ptr<T>;
        return *s;
    }
};
