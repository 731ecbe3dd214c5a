#pragma once
// Game time stops while anything holds a stop: a tutorial step, the pause
// window, a blurred window, the social overlay... Each holder takes its own
// stop and lets it go when it ends, so stops that overlap may end in any
// order: time runs again only when the last one goes. Time::timeScale()
// reads 0 meanwhile; the speed set with Time::setTimeScale comes back after.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TimeStop {
public:
    // `name` says who holds it, in holders().
    explicit TimeStop(std::string name);
    ~TimeStop();  // a stop held goes with its holder
    TimeStop(const TimeStop&) = delete;
    TimeStop& operator=(const TimeStop&) = delete;

    // Holding twice is one stop; releasing one not held does nothing.
    void hold();
    void release();
    bool isHeld() const;

    // For a holder with no object of its own to carry the stop (a message
    // that switches a state on and off): one stop per name.
    static void holdNamed(const std::string& name);
    static void releaseNamed(const std::string& name);
    static bool isHeldNamed(const std::string& name);

    static size_t count();
    static std::vector<std::string> holders();
    // Every stop goes at once: normal speed at a scene's start or an area's entry.
    // A holder whose stop went this way holds none until it holds again.
    static void releaseAll();
    // Normal speed: every stop let go and the speed set back to 1.
    static void restoreNormalSpeed();

private:
    std::string m_name;
    std::string m_key;
};

}  // namespace engine
