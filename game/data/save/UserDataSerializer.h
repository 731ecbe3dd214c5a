#pragma once
// The older user data store: DataSerializer keyed by eUserDataKey, each
// entry under its key's name ("Rod" is saved as Rod.sav). Nothing in the
// game uses it; the user database manager took its place.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/save/DataSerializer.h"
#include "game/data/keys/eUserDataKey.h"

class UserDataSerializer : public DataSerializer {
public:
    // The name of a key; null outside the enumeration.
    static const std::string* keyName(eUserDataKey key);

    using DataSerializer::getData;
    using DataSerializer::readData;
    using DataSerializer::setData;
    using DataSerializer::writeData;

    template <SerializerEntry T, SerializerValue R>
    R* getData(eUserDataKey key) const {
        const std::string* name = keyName(key);
        return name ? getData<T, R>(*name) : nullptr;
    }
    template <SerializerEntry T, SerializerValue R>
    bool setData(eUserDataKey key, std::shared_ptr<R> data) {
        const std::string* name = named(key);
        return name && setData<T, R>(*name, std::move(data));
    }
    template <SerializerEntry T, SerializerValue R>
    bool writeData(eUserDataKey key) {
        const std::string* name = named(key);
        return name && writeData<T, R>(*name);
    }
    template <SerializerEntry T, SerializerValue R>
    bool readData(eUserDataKey key) {
        const std::string* name = named(key);
        return name && readData<T, R>(*name);
    }

    // The entries are written and read one by one; these have nothing to do.
    void writeAllData() {}
    void readAllData() {}

    // The envelope (db key pair) of an empty cloud blob, as UTF-8 bytes; empty when the cipher fails.
    std::vector<uint8_t> getCloudData() const;
    // Decodes and reads a cloud blob and drops it: false (with a log line) when it does not read.
    bool setCloudData(const std::vector<uint8_t>& bytes);

    // True when no key of the enumeration has its file.
    static bool isDataEmpty();

private:
    // keyName, with a log line for a key outside the enumeration.
    static const std::string* named(eUserDataKey key);
};
