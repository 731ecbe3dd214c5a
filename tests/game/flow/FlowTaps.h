#pragma once
// Records of what the game sent through its message manager and asked of
// its sound manager, read from their taps. Subscribed for the whole test
// run (from the first use, and at start-up); each fixture clears them.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/msg/Msg.h"
#include "framework/core/sound/SoundManager.h"

namespace flowtest {

class SentMsgs {
public:
    // Class names, oldest first.
    static std::vector<std::string> names();
    static const std::vector<std::shared_ptr<TLib::Msg>>& all();
    template <class M>
    static std::vector<std::shared_ptr<M>> of() {
        std::vector<std::shared_ptr<M>> out;
        for (const auto& m : all())
            if (auto typed = std::dynamic_pointer_cast<M>(m)) out.push_back(std::move(typed));
        return out;
    }
    static void clear();
};

class PlayedSounds {
public:
    struct Play {
        int resId;
        TLib::SoundType type;
    };
    // Resource ids, oldest first.
    static std::vector<int> ids();
    static const std::vector<Play>& all();
    static void clear();
};

}  // namespace flowtest
