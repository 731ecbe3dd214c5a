#pragma once
// Packets of the request layer: a request (C2S) or an answer (S2C), each
// named by its protocol number and carried as JSON. Games derive their own
// packets and add their fields to write/read after the base's.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace TLib {

class Packet {
public:
    Packet() = default;
    explicit Packet(int protocol) : pid(protocol) {}
    virtual ~Packet() = default;

    int protocol() const { return pid; }
    void setProtocol(int protocol) { pid = protocol; }

    virtual void write(nlohmann::ordered_json& j) const;
    // Throws nlohmann's type_error when a field has the wrong kind.
    virtual void read(const nlohmann::ordered_json& j);
    std::string toJson() const;  // compact

    int pid = 0;
};

// A request; games derive their request packets from it.
class C2S : public Packet {
public:
    using Packet::Packet;
};

class S2C : public Packet {
public:
    using Packet::Packet;
    bool isSuccess() const { return error == 0; }
    static std::shared_ptr<S2C> createError(int error);

    void write(nlohmann::ordered_json& j) const override;
    void read(const nlohmann::ordered_json& j) override;

    int error = 0;
};

}  // namespace TLib
