#pragma once
// The older user object over UserDataSerializer. Nothing in the game uses it;
// what is left of its work is the rebuild of the fishing status after a read.
#include "framework/core/base/PlainSingleton.h"

class UserDataSerializer;

class User : public TLib::PlainSingleton<User> {
public:
    bool isInitialized() const { return m_isInitialized; }
    void initialize() { m_isInitialized = true; }

    // Recomputes the fishing status (UserStatusDB::calculate) from the current databases.
    void deserialize(const UserDataSerializer& deserializer, bool isCloudData);
    // The databases save themselves.
    void saveAll() {}

private:
    bool m_isInitialized = false;
};
