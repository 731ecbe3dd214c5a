#include "game/ui/base/TextCounterManager.h"

void TextCounterManager::runGroup(const std::string& group, int64_t start, int64_t end, TLib::Args args) {
    if (ran().listened()) ran()({group, start, end, std::move(args)});
}

engine::Tap<TextCounterManager::Run>& TextCounterManager::ran() {
    static engine::Tap<Run> tap;
    return tap;
}

void TextCounterManager::Dispose() { disposed()(0); }

engine::Tap<int>& TextCounterManager::disposed() {
    static engine::Tap<int> tap;
    return tap;
}
