#pragma once
// Composite formatting in the style the game's texts use: "{0}", "{1,8}",
// "{0,-5}" and "{{"/"}}" for literal braces, with the usual numeric format
// specifiers after ':' in the invariant culture: "D5", "F2", "N0", "X8"/"x",
// "E3", "G", and custom patterns such as "#,##0", "0.00" or "#,##0;(#,##0);-".
// Arguments keep their type until their placeholder is formatted, so a
// specifier sees the number, not its text. Floating values go through the
// significant digits of their type (15 for double, 7 for float) and round
// halves away from zero; a result that rounds to zero has no minus sign.
// A specifier that does not apply to the argument (D on a text, X on a float,
// an unknown letter) leaves the argument in its plain form.
//
// Malformed text never throws: a placeholder that cannot be read, or names an
// argument that is not there, is copied as it stands.
#include <any>
#include <concepts>
#include <cstdint>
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

// One argument of a composite format, kept as what it is until formatted.
struct FormatArg {
    enum class Kind : uint8_t { Text, Signed, Unsigned, Float, Double };
    Kind kind = Kind::Text;
    uint8_t bytes = 8;  // an integer's size: the width of a negative one in hexadecimal
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    std::string text;

    static FormatArg ofText(std::string t) {
        FormatArg a;
        a.text = std::move(t);
        return a;
    }
    static FormatArg ofSigned(int64_t v, size_t size) {
        FormatArg a;
        a.kind = Kind::Signed;
        a.i = v;
        a.bytes = static_cast<uint8_t>(size);
        return a;
    }
    static FormatArg ofUnsigned(uint64_t v, size_t size) {
        FormatArg a;
        a.kind = Kind::Unsigned;
        a.u = v;
        a.bytes = static_cast<uint8_t>(size);
        return a;
    }
    static FormatArg ofFloat(float v) {
        FormatArg a;
        a.kind = Kind::Float;
        a.d = v;
        return a;
    }
    static FormatArg ofDouble(double v) {
        FormatArg a;
        a.kind = Kind::Double;
        a.d = v;
        return a;
    }
};

// Formats `fmt` with typed arguments.
std::string formatArgs(std::string_view fmt, const std::vector<FormatArg>& args);
// Formats `fmt` with already converted argument texts (specifiers do not apply to texts).
std::string formatList(std::string_view fmt, const std::vector<std::string>& args);
// One value under one specifier ("N2", "#,##0"; "" for the plain form).
std::string formatValue(const FormatArg& arg, std::string_view specifier);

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
std::string toText(const T& v) requires std::same_as<T, std::any> {
    return anyToText(v);
}

template <class T>
std::string toText(const T& v) requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
    if constexpr (std::is_signed_v<T>) return toText(static_cast<long long>(v));
    else return toText(static_cast<unsigned long long>(v));
}

template <class T>
std::string toText(const T& v) requires(std::is_enum_v<T>) {
    return toText(static_cast<std::underlying_type_t<T>>(v));
}

inline std::string toText(const std::string& v) { return v; }

namespace detail {
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
    os << v;
};
template <class T>
concept HasToText = requires(const T& v) {
    { TLib::toText(v) } -> std::convertible_to<std::string>;
};
}  // namespace detail

// Pointers (raw or smart): the pointee's text, "" when null.
template <class T>
std::string toText(T* p) requires(!std::is_same_v<std::remove_cv_t<T>, char>) {
    if (!p) return {};
    if constexpr (detail::HasToText<T>) return toText(*p);
    else if constexpr (detail::Streamable<T>) {
        std::ostringstream os;
        os << *p;
        return os.str();
    } else return {};
}
template <class T>
std::string toText(const std::shared_ptr<T>& p) {
    return toText(p.get());
}
template <class T>
std::string toText(const std::unique_ptr<T>& p) {
    return toText(p.get());
}

// Any other value with a stream operator.
template <class T>
std::string toText(const T& v) requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_pointer_v<T> &&
                                        !std::is_convertible_v<const T&, std::string_view> &&
                                        !std::is_base_of_v<std::exception, T> && !std::is_same_v<T, std::any> &&
                                        detail::Streamable<T>) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// Numbers stay numbers; everything else becomes its text.
FormatArg anyToArg(const std::any& v);

template <class T>
FormatArg toFormatArg(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, char>) return FormatArg::ofText(toText(v));
    else if constexpr (std::is_enum_v<U>) return toFormatArg(static_cast<std::underlying_type_t<U>>(v));
    else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>)
        return FormatArg::ofSigned(static_cast<int64_t>(v), sizeof(U));
    else if constexpr (std::is_integral_v<U>) return FormatArg::ofUnsigned(static_cast<uint64_t>(v), sizeof(U));
    else if constexpr (std::is_same_v<U, float>) return FormatArg::ofFloat(v);
    else if constexpr (std::is_floating_point_v<U>) return FormatArg::ofDouble(static_cast<double>(v));
    else if constexpr (std::is_same_v<U, std::any>) return anyToArg(v);
    else return FormatArg::ofText(toText(v));
}

template <class... A>
std::string format(std::string_view fmt, const A&... args) {
    return formatArgs(fmt, std::vector<FormatArg>{toFormatArg(args)...});
}

// The argument-list form: numbers in a std::any keep their type as well.
std::string formatAny(std::string_view fmt, const std::vector<std::any>& args);

}  // namespace TLib
