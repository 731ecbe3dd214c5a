#pragma once

// The schema with its converters, the JSON document and the text parser:
// what a source file needs to build a schema (see SchemaCore.h) and to
// read or write JSON. Headers include SchemaFwd.h or SchemaCore.h instead.
//
// Number rules: integer members take integer tokens and also float tokens
// with no fraction (3.0, 1e2), within the member's range; float members take
// any number; bools take only true and false; strings take strings, and null
// as the empty text; enumerations are their integer values.

#include "engine/json/SchemaCore.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::json {

namespace detail {

std::string typeName(const Json& j);
// The double nearest the float's shortest decimal text, so that 0.1f is
// written as 0.1 and still reads back as the same float.
double shortestFloat(float v);
[[noreturn]] void typeError(const char* expected, const Json& j);

}  // namespace detail

template <class T>
Json Schema<T>::write(const T& in) const {
    return writeObject(&in);
}

// ---- converters -------------------------------------------------------------

template <>
struct Converter<bool> {
    static bool read(const Json& j, Mode) {
        if (!j.is_boolean()) detail::typeError("true or false", j);
        return j.get<bool>();
    }
    static Json write(bool v) { return v; }
};

namespace detail {

// An integral JSON number (or a float token without fraction) within
// [lo, hi]; throws ReadError otherwise.
template <class I>
I readIntegral(const Json& j) {
    constexpr auto lo = std::numeric_limits<I>::min();
    constexpr auto hi = std::numeric_limits<I>::max();
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi)) throw ReadError("", "integer out of range");
        return static_cast<I>(v);
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi))
                throw ReadError("", "integer out of range");
        } else {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(hi))
                throw ReadError("", "integer out of range");
        }
        return static_cast<I>(v);
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) throw ReadError("", "expected an integer, got " + j.dump());
        // Bounds as doubles: lo is a power of two (exact); hi + 1 likewise.
        double upper = static_cast<double>(hi) + 1.0;
        if (d < static_cast<double>(lo) || d >= upper) throw ReadError("", "integer out of range");
        return static_cast<I>(d);
    }
    typeError("an integer", j);
}

}  // namespace detail

template <class I>
struct Converter<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static I read(const Json& j, Mode) { return detail::readIntegral<I>(j); }
    static Json write(I v) { return v; }
};

// Non-finite values are written as the texts "NaN", "Infinity" and
// "-Infinity" (JSON has no such numbers) and read back from them in Lenient
// mode. Strict mode (data tables) takes finite numbers only: a table value
// that is not a number would poison every sum built on it.
template <class F>
struct Converter<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static F read(const Json& j, Mode mode) {
        if (j.is_string() && mode == Mode::Lenient) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN") return std::numeric_limits<F>::quiet_NaN();
            if (s == "Infinity") return std::numeric_limits<F>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<F>::infinity();
        }
        if (!j.is_number()) detail::typeError("a number", j);
        double d = j.get<double>();
        if (mode == Mode::Strict && !std::isfinite(d)) throw ReadError("", "expected a finite number, got " + j.dump());
        if constexpr (std::is_same_v<F, float>) {
            // Beyond this the nearest float is infinity (half an ulp above the largest float).
            constexpr double floatLimit = 0x1.ffffffp127;
            if (std::isfinite(d) && std::fabs(d) >= floatLimit) throw ReadError("", "number out of range for a float");
        }
        return static_cast<F>(d);
    }
    static Json write(F v) {
        if (std::isnan(v)) return "NaN";
        if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
        if constexpr (std::is_same_v<F, float>) return detail::shortestFloat(v);
        else return v;
    }
};

template <class E>
struct Converter<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static E read(const Json& j, Mode m) { return static_cast<E>(Converter<U>::read(j, m)); }
    static Json write(E v) { return static_cast<U>(v); }
};

template <>
struct Converter<std::string> {
    static std::string read(const Json& j, Mode) {
        if (j.is_null()) return {};
        if (!j.is_string()) detail::typeError("a string", j);
        return j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

template <>
struct Converter<Json> {
    static Json read(const Json& j, Mode) { return j; }
    static Json write(const Json& v) { return v; }
};

template <>
struct Converter<TimeSpan> {
    static TimeSpan read(const Json& j, Mode) {
        if (!j.is_string()) detail::typeError("a time span text", j);
        auto v = TimeSpan::parse(j.get_ref<const std::string&>());
        if (!v) throw ReadError("", "not a time span: " + j.dump());
        return *v;
    }
    static Json write(const TimeSpan& v) { return v.toString(); }
};

template <>
struct Converter<DateTime> {
    static DateTime read(const Json& j, Mode) {
        if (!j.is_string()) detail::typeError("a date-time text", j);
        auto v = DateTime::parse(j.get_ref<const std::string&>());
        if (!v) throw ReadError("", "not a date-time: " + j.dump());
        return *v;
    }
    static Json write(const DateTime& v) { return v.toString(); }
};

template <class V>
struct Converter<std::optional<V>> {
    static std::optional<V> read(const Json& j, Mode m) {
        if (j.is_null()) return std::nullopt;
        return Converter<V>::read(j, m);
    }
    static Json write(const std::optional<V>& v) { return v ? Converter<V>::write(*v) : Json(nullptr); }
};

template <class V, class A>
struct Converter<std::vector<V, A>> {
    using Vec = std::vector<V, A>;
    static Vec read(const Json& j, Mode m) {
        Vec v;
        readInto(j, v, m);
        return v;
    }
    // Appends the entries of the text; null empties the list.
    static void readInto(const Json& j, Vec& target, Mode m) {
        if (j.is_null()) {
            target.clear();
            return;
        }
        if (!j.is_array()) detail::typeError("an array", j);
        target.reserve(target.size() + j.size());
        size_t i = 0;
        for (const auto& item : j) {
            try {
                target.push_back(Converter<V>::read(item, m));
            } catch (const ReadError& e) {
                throw e.within("[" + std::to_string(i) + "]");
            }
            ++i;
        }
    }
    static Json write(const Vec& v) {
        Json a = Json::array();
        for (const auto& item : v) a.push_back(Converter<V>::write(item));
        return a;
    }
};

namespace detail {

template <class M>
concept MapLike = requires(M m, typename M::key_type k, typename M::mapped_type v) {
    m.insert_or_assign(k, v);
    m.begin()->first;
    m.begin()->second;
    m.clear();
};

template <class K>
K readKey(const std::string& name) {
    if constexpr (std::is_same_v<K, std::string>) {
        return name;
    } else {
        using I = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
        static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>,
                      "map keys are texts, integers or enumerations");
        // Plain decimal only: optional '-', digits; no spaces, no '+'.
        I value{};
        const char* end = name.data() + name.size();
        auto [ptr, ec] = std::from_chars(name.data(), end, value);
        if (ec == std::errc::result_out_of_range) throw ReadError("", "key '" + name + "' out of range");
        if (ec != std::errc() || ptr != end) throw ReadError("", "member name '" + name + "' is not an integer key");
        return static_cast<K>(value);
    }
}

template <class K>
std::string writeKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) return key;
    else if constexpr (std::is_enum_v<K>) return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else return std::to_string(key);
}

}  // namespace detail

// Maps are objects; integer keys are written as decimal member names ("12").
// Any container with insert_or_assign works, an insertion-ordered one too.
template <class M>
struct Converter<M, std::enable_if_t<detail::MapLike<M>>> {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static M read(const Json& j, Mode m) {
        M out;
        readInto(j, out, m);
        return out;
    }
    // Sets the entries of the text (a later key wins); null empties the map.
    static void readInto(const Json& j, M& target, Mode m) {
        if (j.is_null()) {
            target.clear();
            return;
        }
        if (!j.is_object()) detail::typeError("an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            try {
                K key = detail::readKey<K>(it.key());
                target.insert_or_assign(std::move(key), Converter<V>::read(it.value(), m));
            } catch (const ReadError& e) {
                throw e.within(it.key());
            }
        }
    }
    static Json write(const M& map) {
        Json j = Json::object();
        for (const auto& [key, value] : map) j[detail::writeKey(key)] = Converter<V>::write(value);
        return j;
    }
};

// Nested objects through their schema. Null is an error in Strict mode and
// resets the object to its defaults in Lenient mode (the save files write
// an absent object as null).
template <class U>
struct Converter<U, std::enable_if_t<HasSchema<U>>> {
    static U read(const Json& j, Mode m) {
        U out{};
        readInto(j, out, m);
        return out;
    }
    static void readInto(const Json& j, U& target, Mode m) {
        if (j.is_null()) {
            if (m == Mode::Strict) detail::typeError("an object", j);
            target = U{};
            return;
        }
        U::schema().read(j, target, m);
    }
    static Json write(const U& v) { return U::schema().write(v); }
};

template <class T>
T fromJson(const Json& j, Mode m) {
    return Converter<T>::read(j, m);
}

template <class T>
Json toJson(const T& v) {
    return Converter<T>::write(v);
}

// JSON text to a document. Never throws: malformed text, invalid UTF-8 and
// nesting deeper than maxDepth give nullopt and the reason in *error.
constexpr size_t MaxDepth = 256;
std::optional<Json> parse(std::string_view text, std::string* error = nullptr);
// Compact text; nullopt (and the reason) when a string holds invalid UTF-8.
std::optional<std::string> dump(const Json& j, std::string* error = nullptr);

// Polymorphic records under a common base: each registered class has a
// name, written as the first member "$type" and used to pick the class when
// reading. The reader makes the object with its factory and overlays the
// other members through the class's schema.
template <class Base>
class TypeRegistry {
public:
    static constexpr const char* TypeMember = "$type";

    using Factory = std::function<std::unique_ptr<Base>()>;
    using Reader = std::function<void(const Json&, Base&, Mode)>;
    using Writer = std::function<Json(const Base&)>;

    struct Entry {
        std::string name;
        std::type_index type;
        Factory create;
        Reader read;
        Writer write;
    };

    // A class with a schema; made with its default constructor unless a
    // factory is given.
    template <class T>
    requires std::is_base_of_v<Base, T> && HasSchema<T>
    void add(std::string name, Factory factory = nullptr) {
        if (!factory) factory = [] { return std::unique_ptr<Base>(std::make_unique<T>()); };
        add(
            std::move(name), std::type_index(typeid(T)), std::move(factory),
            [](const Json& j, Base& obj, Mode m) { T::schema().readSkipping(j, static_cast<T&>(obj), m, TypeMember); },
            [](const Base& obj) { return T::schema().write(static_cast<const T&>(obj)); });
    }

    // Any class, with its own reader and writer (the writer's object gets
    // "$type" put in front).
    void add(std::string name, std::type_index type, Factory factory, Reader reader, Writer writer) {
        if (m_byName.count(name) || m_byType.count(type))
            throw std::logic_error("TypeRegistry: '" + name + "' registered twice");
        m_byName.emplace(name, m_entries.size());
        m_byType.emplace(type, m_entries.size());
        m_entries.push_back(Entry{std::move(name), type, std::move(factory), std::move(reader), std::move(writer)});
    }

    const Entry* find(std::string_view name) const {
        auto it = m_byName.find(std::string(name));
        return it == m_byName.end() ? nullptr : &m_entries[it->second];
    }
    const Entry* find(std::type_index type) const {
        auto it = m_byType.find(type);
        return it == m_byType.end() ? nullptr : &m_entries[it->second];
    }
    const std::vector<Entry>& entries() const { return m_entries; }

    // Throws ReadError when "$type" is missing or not registered.
    std::unique_ptr<Base> read(const Json& j, Mode mode) const {
        if (!j.is_object()) detail::typeError("an object", j);
        auto t = j.find(TypeMember);
        if (t == j.end() || !t->is_string()) throw ReadError(TypeMember, "missing type name");
        const Entry* e = find(t->get_ref<const std::string&>());
        if (!e) throw ReadError(TypeMember, "unknown type '" + t->get<std::string>() + "'");
        auto obj = e->create();
        e->read(j, *obj, mode);
        return obj;
    }

    // Throws std::logic_error for an object of a class not registered.
    Json write(const Base& obj) const {
        const Entry* e = find(std::type_index(typeid(obj)));
        if (!e) throw std::logic_error(std::string("TypeRegistry: class not registered: ") + typeid(obj).name());
        Json members = e->write(obj);
        Json j = Json::object();
        j[TypeMember] = e->name;
        for (auto it = members.begin(); it != members.end(); ++it)
            if (it.key() != TypeMember) j[it.key()] = std::move(it.value());
        return j;
    }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_byName;
    std::unordered_map<std::type_index, size_t> m_byType;
};

}  // namespace engine::json
