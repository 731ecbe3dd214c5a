// The save-file loader: the first byte picks the database and how the rest
// is stored (as the JSON inside a sound envelope, or as raw file bytes;
// with or without a backup beside it); the game's loader reads it, rebuilds
// the database, falls back as it must, and saves it again.
#include "engine/platform/DataFolder.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::platform::Files;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::vector<std::string> seeds;
    const auto json = wmfuzz::savedFolderJson();
    for (size_t i = 0; i < json.size(); ++i) seeds.push_back(std::string(1, static_cast<char>(i)) + json[i]);
    wmfuzz::writeSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    UserDatabaseManager* m = wmfuzz::databases();
    const auto& all = m->databases();
    const std::string name = all[(data[0] & 0x1f) % all.size()].first;
    const std::string_view body = wmfuzz::asText(data + 1, size - 1);
    const auto path = DatabaseManagerCore::makePath(name);
    const auto backup = path.string() + ".bak";
    const bool raw = data[0] & 0x80;
    Files::writeAtomic(path, raw ? std::string(body) : wmfuzz::encode(body), false);
    if (data[0] & 0x40) Files::writeAtomic(backup, wmfuzz::encode(body), false);
    else Files::remove(backup);
    if (data[0] & 0x20) Files::remove(path);  // only the backup, if any

    m->loadDB(name);
    m->save(name);
    // The databases' timed works are dropped between inputs, as a reload does.
    GameSchedulerManager::instance()->Dispose();
    for (const auto& entry : std::filesystem::directory_iterator(engine::platform::DataFolder::path()))
        if (entry.path().string().find(".damaged") != std::string::npos) Files::remove(entry.path());
    return 0;
}
