/*
 * Teaches the JSON layer to read and write vectors and colors. Each type has one shared schema
 * that lists its members, and its Converter passes reading and writing on to that schema, so
 * member names are set in one place.
 */
#pragma once
// JSON forms of the engine's value types: {"x","y"[,"z"]} and {"r","g","b","a"}.
#include "engine/core/Math.h"
#include "engine/json/Schema.h"

namespace engine::json {

namespace detail {
// Built on the first call and then shared; a function-local static avoids depending on the order
// in which globals are initialized.
inline const Schema<Vector2>& vector2Schema() {
    static const Schema<Vector2> s = Schema<Vector2>().field("x", &Vector2::x).field("y", &Vector2::y);
    return s;
}
inline const Schema<Vector3>& vector3Schema() {
    static const Schema<Vector3> s =
        Schema<Vector3>().field("x", &Vector3::x).field("y", &Vector3::y).field("z", &Vector3::z);
    return s;
}
inline const Schema<Color>& colorSchema() {
    static const Schema<Color> s =
        Schema<Color>().field("r", &Color::r).field("g", &Color::g).field("b", &Color::b).field("a", &Color::a);
    return s;
}
}  // namespace detail

template <>
struct Converter<Vector2> {
    // Starts from a default Vector2, so members absent from the JSON keep their default values.
    static Vector2 read(const Json& j, Mode m) {
        Vector2 v;
        detail::vector2Schema().read(j, v, m);
        return v;
    }
    // Overwrites just the members present: reading {"x": 5} into (1, 2) gives (5, 2).
    static void readInto(const Json& j, Vector2& v, Mode m) { detail::vector2Schema().read(j, v, m); }
    static Json write(const Vector2& v) { return detail::vector2Schema().write(v); }
};
template <>
struct Converter<Vector3> {
    static Vector3 read(const Json& j, Mode m) {
        Vector3 v;
        detail::vector3Schema().read(j, v, m);
        return v;
    }
    static void readInto(const Json& j, Vector3& v, Mode m) { detail::vector3Schema().read(j, v, m); }
    static Json write(const Vector3& v) { return detail::vector3Schema().write(v); }
};
template <>
struct Converter<Color> {
    // As with the vectors, channels absent from the JSON stay as a default Color has them.
    static Color read(const Json& j, Mode m) {
        Color c;
        detail::colorSchema().read(j, c, m);
        return c;
    }
    static void readInto(const Json& j, Color& c, Mode m) { detail::colorSchema().read(j, c, m); }
    static Json write(const Color& c) { return detail::colorSchema().write(c); }
};

}  // namespace engine::json
