#pragma once
// Counting texts grouped by their class's name ("TextCounterListener",
// "ItemTextCounterListener"); run<T>() rolls every text of exactly class T
// from start to end with the arguments.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Tap.h"
#include "framework/core/base/Args.h"
#include "framework/core/base/TypeName.h"

class TextCounterListener;

class TextCounterManager {
public:
    struct Run {
        std::string group;  // the listener class's simple name
        int64_t start = 0;
        int64_t end = 0;
        TLib::Args args;
    };

    static void addListener(TextCounterListener* counter);
    static void removeListener(TextCounterListener* counter);

    template <class T>
    static void run(int64_t start, int64_t end, TLib::Args args) {
        runGroup(TLib::typeName<T>(), start, end, std::move(args));
    }
    template <class T>
    static void stop() {
        stopGroup(TLib::typeName<T>());
    }

    // Disposes every registered counting text (its roll stops) and empties every group.
    static void Dispose();

    static std::vector<TextCounterListener*> group(const std::string& name);

    // Every run asked for.
    static engine::Tap<Run>& ran();
    // Every Dispose(), with the number of counting texts it disposed.
    static engine::Tap<int>& disposed();

private:
    using Group = std::pair<std::string, std::vector<engine::Ref<TextCounterListener>>>;
    static std::vector<Group>& groups();
    static void runGroup(const std::string& group, int64_t start, int64_t end, TLib::Args args);
    static void stopGroup(const std::string& group);
};
