/*
 * Recalculates the status database when there is one; both arguments of deserialize() are ignored.
 */
#include "game/data/save/User.h"

#include "game/data/save/DBHelper.h"
#include "game/data/db/UserStatusDB.h"

void User::deserialize(const UserDataSerializer& /*deserializer*/, bool /*isCloudData*/) {
    if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->calculate();
}
