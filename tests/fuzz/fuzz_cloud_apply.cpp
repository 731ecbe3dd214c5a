// The cloud apply: the input is the blob's JSON (put in a sound envelope), or
// raw blob bytes when it does not start with "{"; the apply either replaces
// every database and saves them all, or changes nothing.
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/settings/AESSettings.h"
#include "framework/core/io/AES.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UserDatabaseManager* m = wmfuzz::databases();
    const auto bytes = m->getCloudData();
    const auto& pair = AESSettings::instance()->db();
    wmfuzz::writeSeeds({TLib::AES::Decode(std::string(bytes.begin(), bytes.end()), pair.iv, pair.key)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UserDatabaseManager* m = wmfuzz::databases();
    const std::string_view text = wmfuzz::asText(data, size);
    const std::string blob = (!text.empty() && text.front() == '{') ? wmfuzz::encode(text) : std::string(text);
    m->setCloudData(std::vector<uint8_t>(blob.begin(), blob.end()));
    GameSchedulerManager::instance()->Dispose();
    return 0;
}
