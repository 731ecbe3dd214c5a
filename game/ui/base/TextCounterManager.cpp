#include "game/ui/base/TextCounterManager.h"

namespace {
std::vector<TextCounterManager::Run>& noted() {
    static std::vector<TextCounterManager::Run> runs;
    return runs;
}
}  // namespace

void TextCounterManager::runGroup(const std::string& group, int64_t start, int64_t end, TLib::Args args) {
    noted().push_back({group, start, end, std::move(args)});
}

const std::vector<TextCounterManager::Run>& TextCounterManager::runs() { return noted(); }

void TextCounterManager::clearRuns() { noted().clear(); }
