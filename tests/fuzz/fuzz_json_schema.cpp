// The JSON schema reader: the input is parsed and read into every database
// class, in the lenient mode of the save files and the strict mode of the
// tables, then written and read back; seeded from a saved folder.
#include "engine/json/Schema.h"
#include "game/data/save/UserDatabaseManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wmfuzz::writeSeeds(wmfuzz::savedFolderJson());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wmfuzz::setUp();
    auto json = engine::json::parse(wmfuzz::asText(data, size));
    if (!json) return 0;
    const auto& types = UserDatabaseManager::userTypes();
    for (const auto& entry : types.entries()) {
        for (auto mode : {engine::json::Mode::Lenient, engine::json::Mode::Strict}) {
            auto db = entry.create();
            try {
                entry.read(*json, *db, mode);
            } catch (const std::exception&) {
                continue;  // refused with a reason, as the loader takes it
            }
            // What was read writes out and reads back.
            const engine::json::Json written = entry.write(*db);
            if (!engine::json::dump(written)) continue;
            auto again = entry.create();
            entry.read(written, *again, engine::json::Mode::Lenient);
        }
    }
    // The tagged form of the cloud blob.
    try {
        types.read(*json, engine::json::Mode::Lenient);
    } catch (const std::exception&) {}
    return 0;
}
