#pragma once

// Per-type JSON field descriptors. A type lists its members once, in
// declaration order, in `static const engine::json::Schema<T>& schema()`;
// the same list reads (strict for data tables, lenient for save files) and
// writes it. Values are converted by Converter<V>, which users may
// specialise for their own types.
//
// Reading overlays the text onto an existing object, as the save files
// expect: a missing member keeps the object's value; a container member is
// filled in place (array entries are appended, map entries set, a later key
// winning); a nested object is overlaid member by member. Type errors throw
// ReadError in both modes; only unknown members differ (Strict throws,
// Lenient ignores them).
//
// Number rules: integer members take integer tokens and also float tokens
// with no fraction (3.0, 1e2), within the member's range; float members take
// any number; bools take only true and false; strings take strings, and null
// as the empty text; enumerations are their integer values.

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

using Json = nlohmann::ordered_json;   // member order matters (save files, string table)

enum class Mode { Strict, Lenient };   // Strict: tables; Lenient: save-file overlay

enum Flags : unsigned {
    None = 0,
    NotSaved = 1,   // read but never written
    ReadOnly = 2,   // written, never read (NotSaved | ReadOnly: neither)
};

// The message names the member by its path ("items[2].count").
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;

    ReadError(std::string path, std::string reason, bool unknownMember = false);

    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }
    bool isUnknownMember() const { return m_unknown; }
    // The same error one level up: segment is a member name or "[index]".
    ReadError within(std::string_view segment) const;

private:
    static std::string compose(const std::string& path, const std::string& reason, bool unknown);

    std::string m_path;
    std::string m_reason;
    bool m_unknown = false;
};

template<class V, class = void>
struct Converter;   // specialised below and by users

template<class T>
class Schema;

template<class U>
concept HasSchema = requires {
    { U::schema() } -> std::convertible_to<const Schema<U>&>;
};

namespace detail {

std::string typeName(const Json& j);
// The double nearest the float's shortest decimal text, so that 0.1f is
// written as 0.1 and still reads back as the same float.
double shortestFloat(float v);
[[noreturn]] void typeError(const char* expected, const Json& j);

} // namespace detail

// Reads j into an existing value: in place for containers and nested
// objects, replacing otherwise.
template<class V>
void readInto(const Json& j, V& target, Mode mode)
{
    using C = Converter<V>;
    if constexpr (requires { C::readInto(j, target, mode); })
        C::readInto(j, target, mode);
    else
        target = C::read(j, mode);
}

template<class T>
class Schema {
public:
    Schema() = default;

    // A plain member, also one of a base class C of T.
    template<class V, class C>
        requires std::is_base_of_v<C, T> && (!std::is_function_v<V>)
    Schema& field(std::string name, V C::*member, unsigned flags = 0)
    {
        Member m{std::move(name), flags, nullptr, nullptr};
        m.read = [member](const Json& j, T& out, Mode mode) { engine::json::readInto(j, out.*member, mode); };
        m.write = [member](const T& in) { return Converter<V>::write(in.*member); };
        return add(std::move(m));
    }

    // A property read through its getter and written through its setter
    // (the setter may be a private member function taken inside schema()).
    // The setter runs for every member present in the text.
    template<class V>
    Schema& property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set,
                     unsigned flags = 0)
    {
        if (!get)
            throw std::logic_error("Schema: property '" + name + "' has no getter");
        Member m{std::move(name), flags, nullptr, nullptr};
        if (set) {
            m.read = [get, set](const Json& j, T& out, Mode mode) {
                V value{};
                if (get)
                    value = get(out);   // containers and nested objects fill in place
                engine::json::readInto(j, value, mode);
                set(out, std::move(value));
            };
        }
        m.write = [get](const T& in) { return Converter<V>::write(get(in)); };
        return add(std::move(m));
    }

    // The same with the value type deduced from the getter (a member
    // function pointer or a lambda taking const T&).
    template<class G, class S>
        requires std::invocable<G, const T&> &&
                 std::invocable<S, T&, std::decay_t<std::invoke_result_t<G, const T&>>>
    Schema& property(std::string name, G get, S set, unsigned flags = 0)
    {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        return property<V>(std::move(name), std::function<V(const T&)>(get), std::function<void(T&, V)>(set), flags);
    }

    // A derived value: written, never read (a member present in the text is
    // known, so Strict accepts it, and ignored).
    template<class G>
        requires std::invocable<G, const T&>
    Schema& getter(std::string name, G get, unsigned flags = 0)
    {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        Member m{std::move(name), flags | ReadOnly, nullptr, nullptr};
        m.write = [get](const T& in) { return Converter<V>::write(std::invoke(get, in)); };
        return add(std::move(m));
    }

    // The members of a base class B, placed before this type's own members.
    template<class B>
        requires std::is_base_of_v<B, T>
    Schema& base(const Schema<B>& baseSchema)
    {
        std::vector<Member> inherited;
        for (const auto& bm : baseSchema.m_members) {
            Member m{bm.name, bm.flags, nullptr, nullptr};
            if (bm.read)
                m.read = [r = bm.read](const Json& j, T& out, Mode mode) { r(j, static_cast<B&>(out), mode); };
            m.write = [w = bm.write](const T& in) { return w(static_cast<const B&>(in)); };
            inherited.push_back(std::move(m));
        }
        for (const auto& m : inherited)
            if (m_index.count(m.name))
                throw std::logic_error("Schema: duplicate member '" + m.name + "'");
        m_members.insert(m_members.begin() + static_cast<std::ptrdiff_t>(m_baseCount), inherited.begin(),
                         inherited.end());
        m_baseCount += inherited.size();
        reindex();
        return *this;
    }

    // Overlays j onto out. Strict: an unknown member throws ReadError
    // ("unknown member 'x'"). A missing member keeps out's value. A type
    // error throws ReadError naming the member.
    void read(const Json& j, T& out, Mode mode) const { readSkipping(j, out, mode, {}); }

    // The same, ignoring one member name (the "$type" of polymorphic records).
    void readSkipping(const Json& j, T& out, Mode mode, std::string_view skip) const
    {
        if (!j.is_object())
            detail::typeError("an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (!skip.empty() && key == skip)
                continue;
            auto found = m_index.find(key);
            if (found == m_index.end()) {
                if (mode == Mode::Strict)
                    throw ReadError(key, "unknown member", true);
                continue;
            }
            const Member& m = m_members[found->second];
            if (!m.read || (m.flags & ReadOnly))
                continue;
            try {
                m.read(it.value(), out, mode);
            } catch (const ReadError& e) {
                throw e.within(key);
            }
        }
    }

    // Members in declaration order (base members first), without NotSaved.
    Json write(const T& in) const
    {
        Json j = Json::object();
        for (const auto& m : m_members)
            if (!(m.flags & NotSaved))
                j[m.name] = m.write(in);
        return j;
    }

    bool hasMember(std::string_view name) const { return m_index.count(std::string(name)) != 0; }
    std::vector<std::string> memberNames() const
    {
        std::vector<std::string> names;
        for (const auto& m : m_members)
            names.push_back(m.name);
        return names;
    }

private:
    template<class>
    friend class Schema;

    struct Member {
        std::string name;
        unsigned flags = 0;
        std::function<void(const Json&, T&, Mode)> read;
        std::function<Json(const T&)> write;
    };

    Schema& add(Member m)
    {
        if (m_index.count(m.name))
            throw std::logic_error("Schema: duplicate member '" + m.name + "'");
        m_index.emplace(m.name, m_members.size());
        m_members.push_back(std::move(m));
        return *this;
    }

    void reindex()
    {
        m_index.clear();
        for (size_t i = 0; i < m_members.size(); ++i)
            m_index.emplace(m_members[i].name, i);
    }

    std::vector<Member> m_members;
    size_t m_baseCount = 0;
    std::unordered_map<std::string, size_t> m_index;   // lookup only; order comes from m_members
};

// ---- converters -------------------------------------------------------------

template<>
struct Converter<bool> {
    static bool read(const Json& j, Mode)
    {
        if (!j.is_boolean())
            detail::typeError("true or false", j);
        return j.get<bool>();
    }
    static Json write(bool v) { return v; }
};

namespace detail {

// An integral JSON number (or a float token without fraction) within
// [lo, hi]; throws ReadError otherwise.
template<class I>
I readIntegral(const Json& j)
{
    constexpr auto lo = std::numeric_limits<I>::min();
    constexpr auto hi = std::numeric_limits<I>::max();
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi))
            throw ReadError("", "integer out of range");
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
        if (!std::isfinite(d) || std::trunc(d) != d)
            throw ReadError("", "expected an integer, got " + j.dump());
        // Bounds as doubles: lo is a power of two (exact); hi + 1 likewise.
        double upper = static_cast<double>(hi) + 1.0;
        if (d < static_cast<double>(lo) || d >= upper)
            throw ReadError("", "integer out of range");
        return static_cast<I>(d);
    }
    typeError("an integer", j);
}

} // namespace detail

template<class I>
struct Converter<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static I read(const Json& j, Mode) { return detail::readIntegral<I>(j); }
    static Json write(I v) { return v; }
};

// Non-finite values are written as the texts "NaN", "Infinity" and
// "-Infinity" (JSON has no such numbers) and read back from them in Lenient
// mode. Strict mode (data tables) takes finite numbers only: a table value
// that is not a number would poison every sum built on it.
template<class F>
struct Converter<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static F read(const Json& j, Mode mode)
    {
        if (j.is_string() && mode == Mode::Lenient) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN")
                return std::numeric_limits<F>::quiet_NaN();
            if (s == "Infinity")
                return std::numeric_limits<F>::infinity();
            if (s == "-Infinity")
                return -std::numeric_limits<F>::infinity();
        }
        if (!j.is_number())
            detail::typeError("a number", j);
        double d = j.get<double>();
        if (mode == Mode::Strict && !std::isfinite(d))
            throw ReadError("", "expected a finite number, got " + j.dump());
        if constexpr (std::is_same_v<F, float>) {
            // Beyond this the nearest float is infinity (half an ulp above the largest float).
            constexpr double floatLimit = 0x1.ffffffp127;
            if (std::isfinite(d) && std::fabs(d) >= floatLimit)
                throw ReadError("", "number out of range for a float");
        }
        return static_cast<F>(d);
    }
    static Json write(F v)
    {
        if (std::isnan(v))
            return "NaN";
        if (std::isinf(v))
            return v > 0 ? "Infinity" : "-Infinity";
        if constexpr (std::is_same_v<F, float>)
            return detail::shortestFloat(v);
        else
            return v;
    }
};

template<class E>
struct Converter<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static E read(const Json& j, Mode m) { return static_cast<E>(Converter<U>::read(j, m)); }
    static Json write(E v) { return static_cast<U>(v); }
};

template<>
struct Converter<std::string> {
    static std::string read(const Json& j, Mode)
    {
        if (j.is_null())
            return {};
        if (!j.is_string())
            detail::typeError("a string", j);
        return j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

template<>
struct Converter<Json> {
    static Json read(const Json& j, Mode) { return j; }
    static Json write(const Json& v) { return v; }
};

template<>
struct Converter<TimeSpan> {
    static TimeSpan read(const Json& j, Mode)
    {
        if (!j.is_string())
            detail::typeError("a time span text", j);
        auto v = TimeSpan::parse(j.get_ref<const std::string&>());
        if (!v)
            throw ReadError("", "not a time span: " + j.dump());
        return *v;
    }
    static Json write(const TimeSpan& v) { return v.toString(); }
};

template<>
struct Converter<DateTime> {
    static DateTime read(const Json& j, Mode)
    {
        if (!j.is_string())
            detail::typeError("a date-time text", j);
        auto v = DateTime::parse(j.get_ref<const std::string&>());
        if (!v)
            throw ReadError("", "not a date-time: " + j.dump());
        return *v;
    }
    static Json write(const DateTime& v) { return v.toString(); }
};

template<class V>
struct Converter<std::optional<V>> {
    static std::optional<V> read(const Json& j, Mode m)
    {
        if (j.is_null())
            return std::nullopt;
        return Converter<V>::read(j, m);
    }
    static Json write(const std::optional<V>& v) { return v ? Converter<V>::write(*v) : Json(nullptr); }
};

template<class V, class A>
struct Converter<std::vector<V, A>> {
    using Vec = std::vector<V, A>;
    static Vec read(const Json& j, Mode m)
    {
        Vec v;
        readInto(j, v, m);
        return v;
    }
    // Appends the entries of the text; null empties the list.
    static void readInto(const Json& j, Vec& target, Mode m)
    {
        if (j.is_null()) {
            target.clear();
            return;
        }
        if (!j.is_array())
            detail::typeError("an array", j);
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
    static Json write(const Vec& v)
    {
        Json a = Json::array();
        for (const auto& item : v)
            a.push_back(Converter<V>::write(item));
        return a;
    }
};

namespace detail {

template<class M>
concept MapLike = requires(M m, typename M::key_type k, typename M::mapped_type v) {
    m.insert_or_assign(k, v);
    m.begin()->first;
    m.begin()->second;
    m.clear();
};

template<class K>
K readKey(const std::string& name)
{
    if constexpr (std::is_same_v<K, std::string>) {
        return name;
    } else {
        using I = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
        static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>, "map keys are texts, integers or enumerations");
        // Plain decimal only: optional '-', digits; no spaces, no '+'.
        I value{};
        const char* end = name.data() + name.size();
        auto [ptr, ec] = std::from_chars(name.data(), end, value);
        if (ec == std::errc::result_out_of_range)
            throw ReadError("", "key '" + name + "' out of range");
        if (ec != std::errc() || ptr != end)
            throw ReadError("", "member name '" + name + "' is not an integer key");
        return static_cast<K>(value);
    }
}

template<class K>
std::string writeKey(const K& key)
{
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else
        return std::to_string(key);
}

} // namespace detail

// Maps are objects; integer keys are written as decimal member names ("12").
// Any container with insert_or_assign works, an insertion-ordered one too.
template<class M>
struct Converter<M, std::enable_if_t<detail::MapLike<M>>> {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static M read(const Json& j, Mode m)
    {
        M out;
        readInto(j, out, m);
        return out;
    }
    // Sets the entries of the text (a later key wins); null empties the map.
    static void readInto(const Json& j, M& target, Mode m)
    {
        if (j.is_null()) {
            target.clear();
            return;
        }
        if (!j.is_object())
            detail::typeError("an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            try {
                K key = detail::readKey<K>(it.key());
                target.insert_or_assign(std::move(key), Converter<V>::read(it.value(), m));
            } catch (const ReadError& e) {
                throw e.within(it.key());
            }
        }
    }
    static Json write(const M& map)
    {
        Json j = Json::object();
        for (const auto& [key, value] : map)
            j[detail::writeKey(key)] = Converter<V>::write(value);
        return j;
    }
};

// Nested objects through their schema. Null is an error in Strict mode and
// resets the object to its defaults in Lenient mode (the save files write
// an absent object as null).
template<class U>
struct Converter<U, std::enable_if_t<HasSchema<U>>> {
    static U read(const Json& j, Mode m)
    {
        U out{};
        readInto(j, out, m);
        return out;
    }
    static void readInto(const Json& j, U& target, Mode m)
    {
        if (j.is_null()) {
            if (m == Mode::Strict)
                detail::typeError("an object", j);
            target = U{};
            return;
        }
        U::schema().read(j, target, m);
    }
    static Json write(const U& v) { return U::schema().write(v); }
};

template<class T>
T fromJson(const Json& j, Mode m)
{
    return Converter<T>::read(j, m);
}

template<class T>
Json toJson(const T& v)
{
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
template<class Base>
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
    template<class T>
        requires std::is_base_of_v<Base, T> && HasSchema<T>
    void add(std::string name, Factory factory = nullptr)
    {
        if (!factory)
            factory = [] { return std::unique_ptr<Base>(std::make_unique<T>()); };
        add(std::move(name), std::type_index(typeid(T)), std::move(factory),
            [](const Json& j, Base& obj, Mode m) { T::schema().readSkipping(j, static_cast<T&>(obj), m, TypeMember); },
            [](const Base& obj) { return T::schema().write(static_cast<const T&>(obj)); });
    }

    // Any class, with its own reader and writer (the writer's object gets
    // "$type" put in front).
    void add(std::string name, std::type_index type, Factory factory, Reader reader, Writer writer)
    {
        if (m_byName.count(name) || m_byType.count(type))
            throw std::logic_error("TypeRegistry: '" + name + "' registered twice");
        m_byName.emplace(name, m_entries.size());
        m_byType.emplace(type, m_entries.size());
        m_entries.push_back(Entry{std::move(name), type, std::move(factory), std::move(reader), std::move(writer)});
    }

    const Entry* find(std::string_view name) const
    {
        auto it = m_byName.find(std::string(name));
        return it == m_byName.end() ? nullptr : &m_entries[it->second];
    }
    const Entry* find(std::type_index type) const
    {
        auto it = m_byType.find(type);
        return it == m_byType.end() ? nullptr : &m_entries[it->second];
    }
    const std::vector<Entry>& entries() const { return m_entries; }

    // Throws ReadError when "$type" is missing or not registered.
    std::unique_ptr<Base> read(const Json& j, Mode mode) const
    {
        if (!j.is_object())
            detail::typeError("an object", j);
        auto t = j.find(TypeMember);
        if (t == j.end() || !t->is_string())
            throw ReadError(TypeMember, "missing type name");
        const Entry* e = find(t->get_ref<const std::string&>());
        if (!e)
            throw ReadError(TypeMember, "unknown type '" + t->get<std::string>() + "'");
        auto obj = e->create();
        e->read(j, *obj, mode);
        return obj;
    }

    // Throws std::logic_error for an object of a class not registered.
    Json write(const Base& obj) const
    {
        const Entry* e = find(std::type_index(typeid(obj)));
        if (!e)
            throw std::logic_error(std::string("TypeRegistry: class not registered: ") + typeid(obj).name());
        Json members = e->write(obj);
        Json j = Json::object();
        j[TypeMember] = e->name;
        for (auto it = members.begin(); it != members.end(); ++it)
            if (it.key() != TypeMember)
                j[it.key()] = std::move(it.value());
        return j;
    }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_byName;
    std::unordered_map<std::type_index, size_t> m_byType;
};

} // namespace engine::json
