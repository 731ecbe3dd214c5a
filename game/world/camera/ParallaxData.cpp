/*
 * Reads the layer speeds out of JSON text, in document order, failing loudly on malformed input
 * rather than loading part of it.
 */
#include "game/world/camera/ParallaxData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

std::optional<ParallaxData> ParallaxData::parse(const std::string& text) {
    // The false argument turns off the parser's own exceptions; a syntax error comes back as a
    // discarded value instead.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error("parallax data is not valid JSON");
    if (!doc.is_object()) return std::nullopt;
    ParallaxData data;
    auto it = doc.find("layerDatas");
    if (it == doc.end() || it->is_null()) return data;
    if (!it->is_array()) throw std::runtime_error("layerDatas is not an array");
    for (const auto& layer : *it) {
        if (!layer.is_object()) throw std::runtime_error("a parallax layer is not an object");
        auto number = [&layer](const char* key) {
            auto v = layer.find(key);
            if (v == layer.end() || v->is_null()) return 0.f;
            if (!v->is_number()) throw std::runtime_error(std::string(key) + " is not a number");
            return v->get<float>();
        };
        // An empty layer object still adds an entry of zeros, so the entries after it keep their
        // index.
        data.layerDatas.push_back({number("speed"), number("speedX"), number("speedY")});
    }
    return data;
}
