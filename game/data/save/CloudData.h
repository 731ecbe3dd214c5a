#pragma once
// The cloud save's contents: every database under its name, in registration
// order, each written as in its save file with its class tag "$type" first:
//   {"databases":{"Play":{"$type":"UserPlayDB, Assembly-Kelvar","isInitialized":true},...}}
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "game/data/save/Database.h"

struct CloudData {
    using Registry = engine::json::TypeRegistry<Database>;

    // Packing shares the registered objects; reading makes new ones.
    std::vector<std::pair<std::string, std::shared_ptr<Database>>> databases;

    // The database held under a name, or null.
    std::shared_ptr<Database>* find(const std::string& name);

    // Throws std::logic_error for a database whose class is not registered.
    engine::json::Json toJson(const Registry& types) const;
    // Reads every database (lenient, as the save files); nullopt with the
    // reason when "databases" is missing, a tag is missing or unknown, or a
    // member cannot be read.
    static std::optional<CloudData> fromJson(const engine::json::Json& json, const Registry& types,
                                             std::string* error = nullptr);
};
