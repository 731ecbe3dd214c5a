// The table reader: the input is read as the text of every one of the 43
// tables (each rejects what is not its own rows); seeded from the shipped
// tables.
#include "engine/scene/Resources.h"
#include "framework/core/table/ITable.h"
#include "game/data/tables/GameTableManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wmfuzz::setUp();
    GameTableManager* tables = GameTableManager::instance();
    engine::Resources::addText("Fuzz/Table", std::string(wmfuzz::asText(data, size)));
    for (int key = 0; key < 64; ++key) {
        TLib::ITable* table = nullptr;
        try {
            table = tables->getTable<TLib::ITable>(key);
        } catch (const std::exception&) {
            continue;  // not a table id
        }
        table->load("Fuzz/Table", "", "");
    }
    return 0;
}
