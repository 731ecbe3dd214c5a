#pragma once
// An older keyed store of data objects, kept in the library beside the user
// database manager that replaced it. Each entry is saved to the persistent
// data folder as "<key>.sav", holding the AES envelope (the db key pair) of
// the JSON of its data.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/json/Schema.h"
#include "framework/core/io/SerializeData.h"

// One entry of the store: the data object it holds.
class DataSerializerData {
public:
    virtual ~DataSerializerData() = default;
    virtual void initialize() {}
    void setData(std::shared_ptr<TLib::SerializeData> data) { m_data = std::move(data); }
    const std::shared_ptr<TLib::SerializeData>& getData() const { return m_data; }

private:
    std::shared_ptr<TLib::SerializeData> m_data;
};

template <class T>
concept SerializerEntry = std::is_base_of_v<DataSerializerData, T> && std::is_default_constructible_v<T>;
template <class R>
concept SerializerValue =
    std::is_base_of_v<TLib::SerializeData, R> && engine::json::HasSchema<R> && std::is_default_constructible_v<R>;

class DataSerializer {
public:
    // Only the file form is served: the engine has no preferences store.
    enum class eMode : int { Local = 0, Prefab = 1 };
    static constexpr const char* extensionName = ".sav";

    DataSerializer() = default;
    virtual ~DataSerializer() { Dispose(); }
    DataSerializer(const DataSerializer&) = delete;
    DataSerializer& operator=(const DataSerializer&) = delete;

    // The file of a key in the persistent data folder; "" for a key that is
    // not a plain file name (empty, a separator, "." or ".."), which nothing is stored under.
    std::string getKeyPath(const std::string& key) const;
    // Whether the key has its file.
    bool hasKey(const std::string& key) const;

    // The entry's data as an R; null when there is no such entry, or it is not a T holding an R.
    template <SerializerEntry T, SerializerValue R>
    R* getData(const std::string& key) const {
        auto it = m_serializeDatas.find(key);
        if (it == m_serializeDatas.end()) return nullptr;
        auto* entry = dynamic_cast<T*>(it->second.get());
        return entry ? dynamic_cast<R*>(entry->getData().get()) : nullptr;
    }

    // Makes the entry when missing (a new T, initialised), stores the data and writes the file.
    template <SerializerEntry T, SerializerValue R>
    bool setData(const std::string& key, std::shared_ptr<R> data) {
        auto& entry = m_serializeDatas[key];
        if (!entry) {
            entry = std::make_shared<T>();
            entry->initialize();
        }
        entry->setData(std::move(data));
        return writeData<T, R>(key);
    }

    // Writes the entry's file; false (with a log line) when there is nothing to write or the write fails.
    template <SerializerEntry T, SerializerValue R>
    bool writeData(const std::string& key) {
        R* data = getData<T, R>(key);
        if (!data) {
            fail(key, "there is no data of this kind to write");
            return false;
        }
        return writeJson(key, engine::json::toJson(*data));
    }

    // With no file, a default entry is made (and written); otherwise the file
    // is read and becomes the entry (and is written again). A file that
    // cannot be read is left as it is and the entry unchanged.
    template <SerializerEntry T, SerializerValue R>
    bool readData(const std::string& key) {
        if (!hasKey(key)) return setData<T, R>(key, std::make_shared<R>());
        auto json = readJson(key);
        if (!json) return false;
        auto data = std::make_shared<R>();
        try {
            R::schema().read(*json, *data, engine::json::Mode::Lenient);
        } catch (const std::exception& e) {
            fail(key, e.what());
            return false;
        }
        return setData<T, R>(key, std::move(data));
    }

    // Drops every entry (the files stay).
    void Dispose() { m_serializeDatas.clear(); }

    size_t count() const { return m_serializeDatas.size(); }
    eMode mode() const { return m_mode; }

protected:
    // Failures go to the engine's plain log.
    static void fail(const std::string& key, const std::string& reason);

private:
    bool writeJson(const std::string& key, const engine::json::Json& json);
    std::optional<engine::json::Json> readJson(const std::string& key) const;

    eMode m_mode = eMode::Local;
    std::map<std::string, std::shared_ptr<DataSerializerData>> m_serializeDatas;
};
