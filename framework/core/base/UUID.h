#pragma once
// A per-owner counter of integer ids: 1, 2, 3, ... from construction or initialize().

namespace TLib {

class UUID {
public:
    void initialize() { m_uuid = 0; }
    int make() { return ++m_uuid; }

private:
    int m_uuid = 0;  // the last id handed out
};

}  // namespace TLib
