#pragma once
// The parallax document of the island or of a fishing map:
//   { "layerDatas": [ { "speed": 1, "speedX": 0.5, "speedY": 0.1 }, ... ] }
// Entry i applies to the camera's parallax layer i. A missing number reads
// as 0; a document without layerDatas gives no entries.
#include <optional>
#include <string>
#include <vector>

struct ParallaxLayerData {
    float speed = 0;
    float speedX = 0;
    float speedY = 0;
};

struct ParallaxData {
    std::vector<ParallaxLayerData> layerDatas;

    // Nothing for text that is not a JSON object; throws on a member of the wrong kind.
    static std::optional<ParallaxData> parse(const std::string& text);
};
