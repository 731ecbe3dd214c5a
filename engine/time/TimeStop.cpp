#include "engine/time/TimeStop.h"

#include <map>
#include <utility>

#include "engine/time/Time.h"

namespace engine {

namespace {

struct Registry {
    std::map<std::string, std::string> held;  // key -> holder's name
    uint64_t nextSerial = 1;
};

// Never destroyed: holders that live in statics let go of their stops at exit.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// Named stops and object stops never share a key: a holder's key carries its serial.
std::string namedKey(const std::string& name) { return "=" + name; }

}  // namespace

TimeStop::TimeStop(std::string name)
    : m_name(std::move(name)), m_key(m_name + "#" + std::to_string(registry().nextSerial++)) {}

TimeStop::~TimeStop() { release(); }

void TimeStop::hold() { registry().held.emplace(m_key, m_name); }

void TimeStop::release() { registry().held.erase(m_key); }

bool TimeStop::isHeld() const { return registry().held.count(m_key) > 0; }

void TimeStop::holdNamed(const std::string& name) { registry().held.emplace(namedKey(name), name); }

void TimeStop::releaseNamed(const std::string& name) { registry().held.erase(namedKey(name)); }

bool TimeStop::isHeldNamed(const std::string& name) { return registry().held.count(namedKey(name)) > 0; }

size_t TimeStop::count() { return registry().held.size(); }

std::vector<std::string> TimeStop::holders() {
    std::vector<std::string> out;
    for (const auto& [key, name] : registry().held) out.push_back(name);
    return out;
}

void TimeStop::releaseAll() { registry().held.clear(); }

void TimeStop::restoreNormalSpeed() {
    releaseAll();
    Time::setTimeScale(1.f);
}

}  // namespace engine
