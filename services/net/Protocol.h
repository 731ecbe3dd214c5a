#pragma once
// One handler of the virtual server: it answers a request packet's JSON.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/net/Packet.h"

namespace TLib {

class Protocol {
public:
    virtual ~Protocol() = default;
    // The answer; nullptr counts as a failed request.
    virtual std::shared_ptr<S2C> process(const std::string& /*packet*/) { return nullptr; }

    // The packet as a T; nullopt when the text is not JSON of a T.
    template <class T>
    std::optional<T> fromJson(const std::string& packet) const {
        auto j = nlohmann::ordered_json::parse(packet, nullptr, false);
        if (!j.is_object()) return std::nullopt;
        T t;
        try {
            t.read(j);
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
        return t;
    }
};

// A database kept by the virtual server in the preference store.
class IVirtualDB {
public:
    virtual ~IVirtualDB() = default;
    virtual std::string getName() const = 0;
    virtual void initialize() = 0;
    // Fills members a stored older form lacked.
    virtual void checkMembers() = 0;
    virtual void write(nlohmann::ordered_json& j) const = 0;
    // Throws nlohmann's exceptions on a wrong form.
    virtual void read(const nlohmann::ordered_json& j) = 0;
};

}  // namespace TLib
