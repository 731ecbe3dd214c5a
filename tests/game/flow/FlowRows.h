#pragma once
// The fixture tables in the game's table manager, plus the Resource rows of
// the sound effects the flow code names (the fixture files lack them).
#include "game/data/tables/ResourceTable.h"
#include "tests/support/GameFixture.h"

namespace flowtest {

inline void ensureFlowTables(engine::testing::Harness& h) {
    ASSERT_TRUE(gametest::loadTables(h));
    gametest::addRowsOnce<ResourceTable>(eTable::Resource, 11005, R"([
        {"id": 11005, "path": "Sound/SE", "fileName": "SeFail"},
        {"id": 11006, "path": "Sound/SE", "fileName": "SeGetCoin"},
        {"id": 11009, "path": "Sound/SE", "fileName": "SeFishFlap"},
        {"id": 11015, "path": "Sound/SE", "fileName": "SeButton1"},
        {"id": 11018, "path": "Sound/SE", "fileName": "SeEquip"}
    ])");
}

}  // namespace flowtest
