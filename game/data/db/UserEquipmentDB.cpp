#include "game/data/db/UserEquipmentDB.h"

const engine::json::Schema<UserEquipmentDB>& UserEquipmentDB::schema() {
    static const engine::json::Schema<UserEquipmentDB> s = engine::json::Schema<UserEquipmentDB>().base(UserDatabase::schema());
    return s;
}
