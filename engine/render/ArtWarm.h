#pragma once
// The game's word that the world's camera now frames what a coming frame
// will show (the island behind its intro), so the renderer can build that
// art ahead of the frame. A front end that leaves frames undrawn (headless)
// takes the request up on its next frame; one that draws every frame builds
// the art as it draws and only lets the request go.
namespace engine {

class ArtWarm {
public:
    static void request();
    // True once for each request made since the last take.
    static bool take();
};

}  // namespace engine
