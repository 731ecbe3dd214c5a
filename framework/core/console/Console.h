#pragma once
// The one logging and assertion facade of the library and the game. A message
// of level L is written when the console is active and its level is at least
// L; the text is only built when it will be written. Assertions log and never
// throw: the caller's next statement runs either way.
//
// Two forms per writer: one message object (written as prefix + its text, not
// formatted), or a format text with arguments (prefix + format text, formatted
// together by TLib::format, so placeholders in the prefix are filled too).
//
// `assert` is a standard macro, so the assertions are named `assertion`.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/core/console/StringFormat.h"

namespace TLib {

class Console {
public:
    // Plain ints: the level is stored as an int and any value is allowed.
    enum eLevel : int {
        Off = 0,
        Fatal = 100,
        Error = 200,
        Warn = 300,
        Info = 400,
        Debug = 500,
        Trace = 600,
        Max = 2147483647,
    };

    static bool active();
    static void setActive(bool active);
    static int level();
    static void setLevel(int level);
    static const std::string& prefix();
    static void setPrefix(std::string prefix);
    // Back to active, level Max, empty prefix (tests).
    static void reset();

    static bool isActive(int checkLevel);

    template <class T>
    static void fatal(const T& message) {
        writeObject(Fatal, engine::LogType::Error, message);
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void fatal(std::string_view fmt, const A&... args) {
        writeFormat(Fatal, engine::LogType::Error, fmt, args...);
    }

    template <class T>
    static void error(const T& message) {
        writeObject(Error, engine::LogType::Error, message);
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void error(std::string_view fmt, const A&... args) {
        writeFormat(Error, engine::LogType::Error, fmt, args...);
    }

    template <class T>
    static void warning(const T& message) {
        writeObject(Warn, engine::LogType::Warning, message);
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void warning(std::string_view fmt, const A&... args) {
        writeFormat(Warn, engine::LogType::Warning, fmt, args...);
    }

    template <class T>
    static void info(const T& message) {
        writeObject(Info, engine::LogType::Log, message);
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void info(std::string_view fmt, const A&... args) {
        writeFormat(Info, engine::LogType::Log, fmt, args...);
    }

    template <class T>
    static void debug(const T& message) {
        writeObject(Debug, engine::LogType::Log, message);
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void debug(std::string_view fmt, const A&... args) {
        writeFormat(Debug, engine::LogType::Log, fmt, args...);
    }

    template <class T>
    static void trace(const T& message) {
        writeObject(Trace, engine::LogType::Log, message);
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void trace(std::string_view fmt, const A&... args) {
        writeFormat(Trace, engine::LogType::Log, fmt, args...);
    }

    // "Assertion failed:" at error level when the condition is false.
    static void assertion(bool condition);
    // "Assertion failed: " + fmt, formatted with the arguments (the format form always).
    template <class... A>
    static void assertion(bool condition, std::string_view fmt, const A&... args) {
        if (condition || !active()) return;
        if (!isActive(Error)) return;
        std::string text = "Assertion failed: ";
        text += fmt;
        writeFormat(Error, engine::LogType::Error, text, args...);
    }

    // "exception: {0}" at error level, then the exception itself to the
    // engine's exception channel whenever the console is active.
    static void exception(const std::exception& e);
    static void exception(std::exception_ptr e);

private:
    template <class T>
    static void writeObject(int lv, engine::LogType type, const T& message) {
        if (!isActive(lv)) return;
        write(type, prefix() + toText(message));
    }
    template <class... A>
    static void writeFormat(int lv, engine::LogType type, std::string_view fmt, const A&... args) {
        if (!isActive(lv)) return;
        std::string full = prefix();
        full += fmt;
        write(type, format(full, args...));
    }
    static void write(engine::LogType type, const std::string& text);
};

}  // namespace TLib
