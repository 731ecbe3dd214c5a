/*
 * Reads and writes objects through a table of named members, and wraps JSON parsing and dumping so
 * that failures come back as an empty optional with a message. Schemas are filled through
 * addMember and addBase, then readObject looks up each JSON key in the index and calls that
 * member's reader. A ReadError starts at the failing value and gains one path segment at each
 * level it passes on the way out, so the final message names the full path.
 */
#include "engine/json/Schema.h"

#include <charconv>

namespace engine::json {

namespace {

// "items" with "[2]" gives "items[2]", and that with "name" gives "items[2].name". An empty child
// means the error lies in the parent itself.
std::string joinPath(std::string_view parent, const std::string& child) {
    if (child.empty()) return std::string(parent);
    if (child[0] == '[') return std::string(parent) + child;
    return std::string(parent) + "." + child;
}

// Nesting depth outside strings; nlohmann's own limits are the stack.
bool depthWithin(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and
            // brackets after it are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

}  // namespace

ReadError::ReadError(std::string path, std::string reason, bool unknownMember)
    : std::runtime_error(compose(path, reason, unknownMember)),
      m_path(std::move(path)),
      m_reason(std::move(reason)),
      m_unknown(unknownMember) {}

std::string ReadError::compose(const std::string& path, const std::string& reason, bool unknown) {
    if (unknown) return "unknown member '" + path + "'";
    if (path.empty()) return reason;
    return "member '" + path + "': " + reason;
}

ReadError ReadError::within(std::string_view segment) const {
    // An error made from a plain message has no reason of its own yet.
    const std::string& reason = m_reason.empty() && m_path.empty() ? std::string(what()) : m_reason;
    return ReadError(joinPath(segment, m_path), reason, m_unknown);
}

struct SchemaCore::Member {
    std::string name;
    unsigned flags = 0;
    Reader read;
    Writer write;
};

// Defaulted here because Member is complete only in this file, and copying or destroying the
// member list needs its full definition.
SchemaCore::SchemaCore() = default;
SchemaCore::SchemaCore(const SchemaCore&) = default;
SchemaCore::SchemaCore(SchemaCore&&) noexcept = default;
SchemaCore& SchemaCore::operator=(const SchemaCore&) = default;
SchemaCore& SchemaCore::operator=(SchemaCore&&) noexcept = default;
SchemaCore::~SchemaCore() = default;

void SchemaCore::addMember(std::string name, unsigned flags, Reader read, Writer write) {
    if (m_index.count(name)) throw std::logic_error("Schema: duplicate member '" + name + "'");
    // The index takes its copy of the name before the next line moves it away. A duplicate has
    // thrown by now, with nothing changed.
    m_index.emplace(name, m_members.size());
    m_members.push_back(Member{std::move(name), flags, std::move(read), std::move(write)});
}

// Copies the base's members, wrapping each reader and writer so that it first converts the object
// pointer to the base. The wrappers hold their own copies of the functions, so they do not refer
// back to the base schema.
void SchemaCore::addBase(const SchemaCore& base, ToBase toBase, ToConstBase toConstBase) {
    std::vector<Member> inherited;
    inherited.reserve(base.m_members.size());
    for (const auto& bm : base.m_members) {
        Member m{bm.name, bm.flags, nullptr, nullptr};
        // A member without a reader must stay that way; a wrapper around an empty function would
        // pass the check in readObject and throw when called.
        if (bm.read) m.read = [r = bm.read, toBase](const Json& j, void* out, Mode mode) { r(j, toBase(out), mode); };
        m.write = [w = bm.write, toConstBase](const void* in) { return w(toConstBase(in)); };
        inherited.push_back(std::move(m));
    }
    for (const auto& m : inherited)
        if (m_index.count(m.name)) throw std::logic_error("Schema: duplicate member '" + m.name + "'");
    // Inherited members go after earlier bases and before the type's own: own c, then base a, b,
    // then base d gives a, b, d, c. Positions shift, so the index is rebuilt.
    m_members.insert(m_members.begin() + static_cast<std::ptrdiff_t>(m_baseCount),
                     std::make_move_iterator(inherited.begin()), std::make_move_iterator(inherited.end()));
    m_baseCount += inherited.size();
    m_index.clear();
    for (size_t i = 0; i < m_members.size(); ++i) m_index.emplace(m_members[i].name, i);
}

// Driven by the keys in the JSON, so members it does not mention keep their value in out. An error
// partway leaves the members already read in place.
void SchemaCore::readObject(const Json& j, void* out, Mode mode, std::string_view skip) const {
    if (!j.is_object()) detail::typeError("an object", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (!skip.empty() && key == skip) continue;
        auto found = m_index.find(key);
        if (found == m_index.end()) {
            if (mode == Mode::Strict) throw ReadError(key, "unknown member", true);
            continue;
        }
        const Member& m = m_members[found->second];
        // The name is known, so even Strict mode accepts it, but its value is ignored.
        if (!m.read || (m.flags & ReadOnly)) continue;
        try {
            m.read(it.value(), out, mode);
        } catch (const ReadError& e) {
            throw e.within(key);
        }
    }
}

Json SchemaCore::writeObject(const void* in) const {
    Json j = Json::object();
    for (const auto& m : m_members)
        if (!(m.flags & NotSaved)) j[m.name] = m.write(in);
    return j;
}

bool SchemaCore::hasMember(std::string_view name) const { return m_index.count(std::string(name)) != 0; }

std::vector<std::string> SchemaCore::memberNames() const {
    std::vector<std::string> names;
    names.reserve(m_members.size());
    for (const auto& m : m_members) names.push_back(m.name);
    return names;
}

namespace detail {

std::string typeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a float";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

void typeError(const char* expected, const Json& j) {
    throw ReadError("", std::string("expected ") + expected + ", got " + typeName(j));
}

// Finds the double with the float's shortest decimal form: 0.1f gives 0.1, where a plain cast
// gives 0.10000000149011612. The result is used only if it casts back to the same float; NaN fails
// that comparison and takes the plain cast.
double shortestFloat(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    double d = 0;
    if (ec == std::errc() && std::from_chars(buffer, end, d).ec == std::errc() && static_cast<float>(d) == v) return d;
    return static_cast<double>(v);
}

}  // namespace detail

std::optional<Json> parse(std::string_view text, std::string* error) {
    // Checked before parsing, so overly deep text is refused before a value tree is built from it.
    if (!depthWithin(text, MaxDepth)) {
        if (error) *error = "JSON nested deeper than " + std::to_string(MaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// dump throws on strings that are not valid UTF-8; here that becomes an empty result, with the
// reason in error if the caller passed one.
std::optional<std::string> dump(const Json& j, std::string* error) {
    try {
        return j.dump();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine::json
