#pragma once
// Counting texts grouped by listener class (keyed by the class's simple name).
// run<T>() runs every text of group T from start to end with the arguments.
//
// The texts register with the interface; until then run() has no text to run
// and only announces the run on its tap.
#include <cstdint>
#include <string>

#include "engine/core/Tap.h"
#include "framework/core/base/Args.h"
#include "framework/core/base/TypeName.h"

class TextCounterManager {
public:
    struct Run {
        std::string group;   // the listener class's simple name
        int64_t start = 0;
        int64_t end = 0;
        TLib::Args args;
    };

    template <class T>
    static void run(int64_t start, int64_t end, TLib::Args args) {
        runGroup(TLib::typeName<T>(), start, end, std::move(args));
    }

    // Disposes every registered counting text and empties its groups.
    static void Dispose();

    // Every run asked for.
    static engine::Tap<Run>& ran();
    // Every Dispose(), with the number of counting texts it disposed.
    static engine::Tap<int>& disposed();

private:
    static void runGroup(const std::string& group, int64_t start, int64_t end, TLib::Args args);
};
