/*
 * Turns the bundle of databases into one JSON object and back, with the registry handling each
 * entry's class. Reading gives either a whole bundle or nothing.
 */
#include "game/data/save/CloudData.h"

#include <exception>

#include "engine/json/Schema.h"
std::shared_ptr<Database>* CloudData::find(const std::string& name) {
    for (auto& [key, db] : databases)
        if (key == name) return &db;
    return nullptr;
}

engine::json::Json CloudData::toJson(const Registry& types) const {
    engine::json::Json all = engine::json::Json::object();
    // An empty slot is left out, since reading back needs a tagged object under each name.
    for (const auto& [name, db] : databases)
        if (db) all[name] = types.write(*db);
    engine::json::Json j = engine::json::Json::object();
    j["databases"] = std::move(all);
    return j;
}

std::optional<CloudData> CloudData::fromJson(const engine::json::Json& json, const Registry& types,
                                             std::string* error) {
    try {
        if (!json.is_object()) throw engine::json::ReadError("", "the blob is not an object");
        auto all = json.find("databases");
        if (all == json.end()) throw engine::json::ReadError("databases", "missing");
        if (!all->is_object()) throw engine::json::ReadError("databases", "expected an object");
        // Filled locally, so when the third entry fails, the two already read are dropped with it.
        CloudData data;
        for (auto it = all->begin(); it != all->end(); ++it) {
            try {
                data.databases.emplace_back(it.key(), types.read(it.value(), engine::json::Mode::Lenient));
            } catch (const engine::json::ReadError& e) {
                // The entry's name and then the enclosing member are put around the error, so the
                // reason tells which database failed.
                throw e.within(it.key()).within("databases");
            }
        }
        return data;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
