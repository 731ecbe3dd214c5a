#pragma once
// The engine log: plain, warning, error and exception channels. The output
// switch (setEnabled) silences every channel, as the release settings ask.
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

class Log {
public:
    using Listener = std::function<void(LogType, std::string_view)>;

    static void info(std::string_view message);
    // Detail for whoever listens (a plain line), kept off standard error
    // unless debug echo is on: chatter of system libraries, for one.
    static void debug(std::string_view message);
    static void setDebugEcho(bool echo);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void exception(const std::exception& e);
    static void exception(std::exception_ptr e);
    static void write(LogType type, std::string_view message);

    static void setEnabled(bool enabled);
    static bool enabled();
    // Standard error echo of every line; tests keep it on, benchmarks may turn it off.
    static void setEcho(bool echo);

    static uint64_t addListener(Listener l);
    static void removeListener(uint64_t id);

    static std::string describe(std::exception_ptr e);
};

}  // namespace engine
