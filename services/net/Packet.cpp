/*
 * Converts packets to and from JSON. toJson lets the virtual write fill an empty object, and
 * ordered_json keeps the base's fields first: an S2C with pid 5 gives {"pid":5,"error":0}.
 */
#include "services/net/Packet.h"

#include <nlohmann/json.hpp>

namespace TLib {

void Packet::write(nlohmann::ordered_json& j) const { j["pid"] = pid; }

void Packet::read(const nlohmann::ordered_json& j) {
    // A missing pid leaves the member unchanged.
    if (auto it = j.find("pid"); it != j.end()) pid = it->get<int>();
}

std::string Packet::toJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    write(j);
    return j.dump();
}

std::shared_ptr<S2C> S2C::createError(int error) {
    auto p = std::make_shared<S2C>();
    p->error = error;
    return p;
}

void S2C::write(nlohmann::ordered_json& j) const {
    Packet::write(j);
    j["error"] = error;
}

void S2C::read(const nlohmann::ordered_json& j) {
    Packet::read(j);
    if (auto it = j.find("error"); it != j.end()) error = it->get<int>();
}

}  // namespace TLib
