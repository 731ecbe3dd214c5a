#pragma once
// Counting texts grouped by listener class (keyed by the class's simple name).
// run<T>() runs every text of group T from start to end with the arguments.
//
// The texts register with the interface; until then run() has no text to run
// and only notes what was asked, which the callers' tests read.
#include <cstdint>
#include <string>
#include <vector>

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

    // Runs asked for, oldest first.
    static const std::vector<Run>& runs();
    static void clearRuns();

private:
    static void runGroup(const std::string& group, int64_t start, int64_t end, TLib::Args args);
};
