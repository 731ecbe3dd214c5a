// The string table reader, seeded from the shipped string table; the texts
// it keeps are then looked up in every language.
#include "engine/scene/Resources.h"
#include "game/data/text/LocalManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wmfuzz::setUp();
    engine::Resources::addText("Fuzz/StringTable", std::string(wmfuzz::asText(data, size)));
    LocalManager* local = LocalManager::instance();
    local->loadTable("Fuzz/StringTable", "", "");
    for (const auto& [id, texts] : local->texts())
        for (int language = 0; language < 17; ++language) local->getText(id, static_cast<eLanguage>(language));
    return 0;
}
