#pragma once
// Composite formatting in the style the game's texts use: "{0}", "{1,8}",
// "{0,-5}" and "{{"/"}}" for literal braces. A format specifier after ':'
// ("{0:N0}") is accepted and ignored. Malformed text never throws: a
// placeholder that cannot be read, or names an argument that is not there, is
// copied as it stands.
#include <any>
#include <concepts>
#include <exception>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace TLib {

// Formats `fmt` with already converted argument texts.
std::string formatList(std::string_view fmt, const std::vector<std::string>& args);

// Text forms of single values: integers in decimal, floating point in the
// shortest form that reads back ("0.5", "3", "1E+20" as "1e+20"), bools as
// "True"/"False", exceptions by what(), null pointers as "".
std::string toText(bool v);
std::string toText(char v);
std::string toText(long long v);
std::string toText(unsigned long long v);
std::string toText(double v);
std::string toText(float v);
std::string toText(std::string_view v);
std::string toText(const char* v);
std::string toText(const std::exception& e);
// Common payload types of a std::any; anything else gives its type's name in angle brackets.
std::string anyToText(const std::any& v);
// Only a real std::any: other types must not slip in through its converting constructor.
template <class T>
std::string toText(const T& v)
    requires std::same_as<T, std::any>
{
    return anyToText(v);
}

template <class T>
std::string toText(const T& v)
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
{
    if constexpr (std::is_signed_v<T>)
        return toText(static_cast<long long>(v));
    else
        return toText(static_cast<unsigned long long>(v));
}

template <class T>
std::string toText(const T& v)
    requires(std::is_enum_v<T>)
{
    return toText(static_cast<std::underlying_type_t<T>>(v));
}

inline std::string toText(const std::string& v) { return v; }

namespace detail {
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };
template <class T>
concept HasToText = requires(const T& v) {
    { TLib::toText(v) } -> std::convertible_to<std::string>;
};
}  // namespace detail

// Pointers (raw or smart): the pointee's text, "" when null.
template <class T>
std::string toText(T* p)
    requires(!std::is_same_v<std::remove_cv_t<T>, char>)
{
    if (!p) return {};
    if constexpr (detail::HasToText<T>)
        return toText(*p);
    else if constexpr (detail::Streamable<T>) {
        std::ostringstream os;
        os << *p;
        return os.str();
    } else
        return {};
}
template <class T>
std::string toText(const std::shared_ptr<T>& p) { return toText(p.get()); }
template <class T>
std::string toText(const std::unique_ptr<T>& p) { return toText(p.get()); }

// Any other value with a stream operator.
template <class T>
std::string toText(const T& v)
    requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_pointer_v<T> &&
             !std::is_convertible_v<const T&, std::string_view> &&
             !std::is_base_of_v<std::exception, T> && !std::is_same_v<T, std::any> &&
             detail::Streamable<T>)
{
    std::ostringstream os;
    os << v;
    return os.str();
}

template <class... A>
std::string format(std::string_view fmt, const A&... args) {
    return formatList(fmt, std::vector<std::string>{toText(args)...});
}

// The argument-list form: each element converted with toText(std::any).
std::string formatAny(std::string_view fmt, const std::vector<std::any>& args);

}  // namespace TLib
