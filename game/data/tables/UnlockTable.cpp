/*
 * Ties an unlock row's unlockType, its unlockArg and the id of its text to their JSON keys, on top
 * of the base row's schema.
 */
#include "game/data/tables/UnlockTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<UnlockRow>& UnlockRow::schema() {
    static const auto s = engine::json::Schema<UnlockRow>()
                              .base(TLib::TableRow::schema())
                              .field("unlockType", &UnlockRow::unlockType)
                              .field("unlockArg", &UnlockRow::unlockArg)
                              .field("unlockStringId", &UnlockRow::unlockStringId);
    return s;
}
