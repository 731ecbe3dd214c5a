#pragma once

// Per-type JSON field descriptors. A type lists its members once, in
// declaration order, in `static const engine::json::Schema<T>& schema()`;
// the same list reads (strict for data tables, lenient for save files) and
// writes it. Values are converted by Converter<V>, which users may
// specialise for their own types.
//
// This header holds the schema itself, which headers may use to hand a
// type's schema to code in a source file; the members are kept without
// their type (SchemaCore), so reading and writing need no converter here.
// Building a schema (field, property, ...) instantiates the converters and
// so needs "engine/json/Schema.h", as does write().
//
// Reading overlays the text onto an existing object, as the save files
// expect: a missing member keeps the object's value; a container member is
// filled in place (array entries are appended, map entries set, a later key
// winning); a nested object is overlaid member by member. Type errors throw
// ReadError in both modes; only unknown members differ (Strict throws,
// Lenient ignores them).

#include "engine/json/SchemaFwd.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::json {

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

// Reads j into an existing value: in place for containers and nested
// objects, replacing otherwise.
template <class V>
void readInto(const Json& j, V& target, Mode mode) {
    using C = Converter<V>;
    if constexpr (requires { C::readInto(j, target, mode); }) C::readInto(j, target, mode);
    else target = C::read(j, mode);
}

// The members of a schema with the object's type erased: every pointer is
// to an object of the schema's type.
class SchemaCore {
public:
    using Reader = std::function<void(const Json&, void*, Mode)>;
    using Writer = std::function<Json(const void*)>;

    SchemaCore();
    SchemaCore(const SchemaCore&);
    SchemaCore(SchemaCore&&) noexcept;
    SchemaCore& operator=(const SchemaCore&);
    SchemaCore& operator=(SchemaCore&&) noexcept;
    ~SchemaCore();

    // Overlays j onto *out, ignoring the member named skip when it is not
    // empty. Strict: an unknown member throws ReadError ("unknown member
    // 'x'"). A missing member keeps out's value. A type error throws
    // ReadError naming the member.
    void readObject(const Json& j, void* out, Mode mode, std::string_view skip = {}) const;
    // Members in declaration order (base members first), without NotSaved.
    Json writeObject(const void* in) const;

    bool hasMember(std::string_view name) const;
    std::vector<std::string> memberNames() const;

protected:
    using ToBase = void* (*)(void*);
    using ToConstBase = const void* (*)(const void*);

    // Throws std::logic_error for a name taken already.
    void addMember(std::string name, unsigned flags, Reader read, Writer write);
    // The base's members, placed after earlier bases and before the own members.
    void addBase(const SchemaCore& base, ToBase toBase, ToConstBase toConstBase);

private:
    struct Member;

    std::vector<Member> m_members;
    size_t m_baseCount = 0;
    std::unordered_map<std::string, size_t> m_index;  // lookup only; order comes from m_members
};

template <class T>
class Schema : public SchemaCore {
public:
    Schema() = default;

    // A plain member, also one of a base class C of T.
    template <class V, class C>
    requires std::is_base_of_v<C, T> &&
        (!std::is_function_v<V>)Schema& field(std::string name, V C::*member, unsigned flags = 0) {
        addMember(
            std::move(name), flags,
            [member](const Json& j, void* out, Mode mode) {
                engine::json::readInto(j, static_cast<T*>(out)->*member, mode);
            },
            [member](const void* in) { return Converter<V>::write(static_cast<const T*>(in)->*member); });
        return *this;
    }

    // A property read through its getter and written through its setter
    // (the setter may be a private member function taken inside schema()).
    // The setter runs for every member present in the text.
    template <class V>
    Schema& property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set,
                     unsigned flags = 0) {
        if (!get) throw std::logic_error("Schema: property '" + name + "' has no getter");
        Reader read;
        if (set) {
            read = [get, set](const Json& j, void* out, Mode mode) {
                T& object = *static_cast<T*>(out);
                V value = get(object);  // containers and nested objects fill in place
                engine::json::readInto(j, value, mode);
                set(object, std::move(value));
            };
        }
        addMember(std::move(name), flags, std::move(read),
                  [get](const void* in) { return Converter<V>::write(get(*static_cast<const T*>(in))); });
        return *this;
    }

    // The same with the value type deduced from the getter (a member
    // function pointer or a lambda taking const T&).
    template <class G, class S>
    requires std::invocable<G, const T&> && std::invocable<S, T&, std::decay_t<std::invoke_result_t<G, const T&>>>
        Schema& property(std::string name, G get, S set, unsigned flags = 0) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        return property<V>(std::move(name), std::function<V(const T&)>(get), std::function<void(T&, V)>(set), flags);
    }

    // A derived value: written, never read (a member present in the text is
    // known, so Strict accepts it, and ignored).
    template <class G>
    requires std::invocable<G, const T&> Schema& getter(std::string name, G get, unsigned flags = 0) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        addMember(std::move(name), flags | ReadOnly, nullptr,
                  [get](const void* in) { return Converter<V>::write(std::invoke(get, *static_cast<const T*>(in))); });
        return *this;
    }

    // The members of a base class B, placed before this type's own members.
    template <class B>
    requires std::is_base_of_v<B, T> Schema& base(const Schema<B>& baseSchema) {
        addBase(
            baseSchema, [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); },
            [](const void* p) -> const void* { return static_cast<const B*>(static_cast<const T*>(p)); });
        return *this;
    }

    void read(const Json& j, T& out, Mode mode) const { readObject(j, &out, mode); }
    // The same, ignoring one member name (the "$type" of polymorphic records).
    void readSkipping(const Json& j, T& out, Mode mode, std::string_view skip) const {
        readObject(j, &out, mode, skip);
    }

    // Defined in Schema.h: the document must be complete.
    Json write(const T& in) const;
};

}  // namespace engine::json
