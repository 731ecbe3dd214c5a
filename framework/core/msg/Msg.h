#pragma once
// A command message: acts at once, or after its delay (game or real time) in
// its update phase once FrameMsgManager releases it from the queue.

namespace TLib {

enum class eMsgUpdateType : int { None = 0, LateUpdate = 1, FixedUpdate = 2 };

class Msg {
public:
    Msg(int priority, float delay) : priority(priority), delay(delay) {}
    virtual ~Msg() = default;

    virtual void action() {}

    int priority;  // not read by the library
    float delay;  // seconds
    bool isScaledTime = false;
    eMsgUpdateType updateType = eMsgUpdateType::None;
};

}  // namespace TLib
