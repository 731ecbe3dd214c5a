#pragma once

// What a header needs to declare a type's schema, `static const
// engine::json::Schema<T>& schema();`, and to name the JSON document type.
// Building a schema, converting values and parsing text need
// "engine/json/Schema.h", which only source files include: nlohmann's full
// header is costly to parse.

#include <nlohmann/json_fwd.hpp>

#include <concepts>

namespace engine::json {

using Json = nlohmann::ordered_json;  // member order matters (save files, string table)

enum class Mode { Strict, Lenient };  // Strict: tables; Lenient: save-file overlay

enum Flags : unsigned {
    None = 0,
    NotSaved = 1,  // read but never written
    ReadOnly = 2,  // written, never read (NotSaved | ReadOnly: neither)
};

template <class V, class = void>
struct Converter;  // specialised in Schema.h and by users

template <class T>
class Schema;

template <class Base>
class TypeRegistry;

struct ReadError;

template <class U>
concept HasSchema = requires {
    { U::schema() } -> std::convertible_to<const Schema<U>&>;
};

}  // namespace engine::json
