/*
 * Delivers messages to standard error and to registered listeners, all through one state object
 * built on first use. Apart from debug with its echo off, every channel goes through write, which
 * checks the enabled switch, copies the listener list, echoes, then calls the listeners. The mutex
 * guards the list and the id counter; the switches are atomics read without it.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    // Shared pointers let a snapshot keep a listener alive if it is removed during delivery.
    std::vector<std::pair<uint64_t, std::shared_ptr<Log::Listener>>> listeners;
    uint64_t nextId = 0;
    std::atomic<bool> enabled{true};
    std::atomic<bool> echo{true};
    std::atomic<bool> debugEcho{false};
};
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogType t) {
    switch (t) {
        case LogType::Log: return "";
        case LogType::Warning: return "[warning] ";
        case LogType::Error: return "[error] ";
        case LogType::Exception: return "[exception] ";
    }
    return "";
}
}  // namespace

void Log::write(LogType type, std::string_view message) {
    auto& s = state();
    if (!s.enabled.load()) return;
    std::vector<std::shared_ptr<Listener>> snapshot;
    {
        // Only the copy is locked: listeners run after it is released, so one may add or remove
        // listeners without deadlock.
        std::lock_guard lock(s.mutex);
        for (auto& [id, l] : s.listeners) snapshot.push_back(l);
    }
    if (s.echo.load()) {
        // A string_view need not end in a null, so the precision bounds the read.
        std::fprintf(stderr, "%s%.*s\n", prefix(type), static_cast<int>(message.size()), message.data());
    }
    for (auto& l : snapshot) (*l)(type, message);
}

void Log::info(std::string_view m) { write(LogType::Log, m); }

void Log::debug(std::string_view m) {
    auto& s = state();
    if (!s.enabled.load()) return;
    // Listeners get the line either way; write still checks the general echo switch before
    // printing.
    if (s.debugEcho.load()) {
        write(LogType::Log, m);
        return;
    }
    std::vector<std::shared_ptr<Listener>> snapshot;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, l] : s.listeners) snapshot.push_back(l);
    }
    for (auto& l : snapshot) (*l)(LogType::Log, m);
}

void Log::setDebugEcho(bool echo) { state().debugEcho = echo; }
void Log::warning(std::string_view m) { write(LogType::Warning, m); }
void Log::error(std::string_view m) { write(LogType::Error, m); }
void Log::exception(const std::exception& e) { write(LogType::Exception, e.what()); }
void Log::exception(std::exception_ptr e) { write(LogType::Exception, describe(e)); }

std::string Log::describe(std::exception_ptr e) {
    // rethrow_exception requires a non-null pointer.
    if (!e) return "unknown exception";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Log::setEnabled(bool enabled) { state().enabled = enabled; }
bool Log::enabled() { return state().enabled.load(); }
void Log::setEcho(bool echo) { state().echo = echo; }

uint64_t Log::addListener(Listener l) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Incremented before use, so the first id is 1.
    uint64_t id = ++s.nextId;
    s.listeners.emplace_back(id, std::make_shared<Listener>(std::move(l)));
    return id;
}

void Log::removeListener(uint64_t id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
