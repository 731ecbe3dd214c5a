#pragma once
// The camera states of the camera controller. The cases come with the camera.
class CameraStateMachine {
public:
    enum class eCase : int { None = 0, Follow = 1, CastingReady = 2, Casting = 3, ReelingEnd = 4, LandScroll = 5 };
};
