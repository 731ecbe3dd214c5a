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
    // The fixture's costumes and boats drawn by the game's rig models.
    gametest::addRowsOnce<ResourceTable>(eTable::Resource, 38001, R"([
        {"id": 38001, "path": "Character", "fileName": "Character01"},
        {"id": 38002, "path": "Character", "fileName": "Character02"},
        {"id": 38003, "path": "Character", "fileName": "Character03"},
        {"id": 39001, "path": "Boat", "fileName": "Boat01"},
        {"id": 39002, "path": "Boat", "fileName": "Boat02"},
        {"id": 40001, "path": "Equipment/Sinker", "fileName": "LeadSinker"}
    ])");
}

}  // namespace flowtest
