/*
 * Keeps the console's switch, level and prefix in one shared state and sends finished text to the
 * engine log. The public writers check the switch and level first, then build the text and end in
 * write().
 */
#include "framework/core/console/Console.h"

#include <atomic>

namespace TLib {
namespace {
// Function-local statics: the initial values hold from the first use on,
// whatever the order of static initialisation.
struct ConsoleState {
    std::atomic<bool> active{true};
    // The highest level, so nothing is filtered until setLevel is called.
    std::atomic<int> level{Console::Max};
    std::string prefix;
};
ConsoleState& state() {
    static ConsoleState s;
    return s;
}
}  // namespace

bool Console::active() { return state().active.load(std::memory_order_relaxed); }
void Console::setActive(bool active) { state().active.store(active, std::memory_order_relaxed); }
int Console::level() { return state().level.load(std::memory_order_relaxed); }
void Console::setLevel(int level) { state().level.store(level, std::memory_order_relaxed); }
const std::string& Console::prefix() { return state().prefix; }
void Console::setPrefix(std::string prefix) { state().prefix = std::move(prefix); }

void Console::reset() {
    setActive(true);
    setLevel(Max);
    setPrefix({});
}

// A level of Warn (300) lets Error (200) and Warn through but stops Info (400).
bool Console::isActive(int checkLevel) { return active() && level() >= checkLevel; }

void Console::assertion(bool condition) {
    if (condition || !active()) return;
    if (!isActive(Error)) return;
    // The prefix goes through format even without arguments, so a doubled brace in it comes out
    // single.
    write(engine::LogType::Error, format(prefix() + "Assertion failed:"));
}

void Console::exception(const std::exception& e) {
    if (!active()) return;
    error("exception: {0}", std::string_view(e.what()));
    // Not subject to the level: below Error the line above is dropped, yet the engine still
    // receives the exception.
    engine::Log::exception(e);
}

void Console::exception(std::exception_ptr e) {
    if (!active()) return;
    error("exception: {0}", engine::Log::describe(e));
    engine::Log::exception(e);
}

void Console::write(engine::LogType type, const std::string& text) { engine::Log::write(type, text); }

}  // namespace TLib
