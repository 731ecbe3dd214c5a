/*
 * Loads the table of texts by id and answers lookups by id and language. A load deciphers the
 * text, tries a strict fast scanner, and hands whatever that refuses to a general JSON path
 * filling the same map. The start-up load normally deciphers and scans on a worker thread, while
 * the general path, the logging and the filling of the map run on the thread that next calls in.
 * Loads and lookups therefore settle a pending read before they touch the map.
 */
#include "game/data/text/LocalManager.h"

#include <charconv>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/json/Schema.h"
#include "framework/core/io/AES.h"
#include "framework/core/console/Console.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/settings/TableCipherKeys.h"

namespace {
// The text of a value: a string as it is, null as "", anything else as its JSON text.
std::string textOf(const engine::json::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

// The id member's text parsed as a 32-bit integer; nullopt when it is not one.
std::optional<int> idOf(const engine::json::Json& v) {
    // A number is turned into its digits, so 12 and " 12 " end up as the same id.
    std::string t = v.is_string() ? v.get<std::string>() : v.dump();
    size_t b = t.find_first_not_of(" \t"), e = t.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    t = t.substr(b, e - b + 1);
    // from_chars takes a minus sign but no plus, so "+7" has to lose its sign to be read as 7.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    int id = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), id);
    // The whole text must be used up: "12a" and "1.5" stop early and are refused, and 3000000000
    // is out of range for an int.
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return id;
}
}  // namespace


namespace {
using Row = std::vector<std::pair<std::string, engine::json::Json>>;

// Reads the table's rows (its objects, members in their order) straight from the text, without building
// the document: the string table is the largest file read at start-up. Anything but an array of flat
// objects is left to the document parser (false), which also words the errors.
class RowReader final : public nlohmann::json_sax<engine::json::Json> {
public:
    explicit RowReader(std::vector<Row>& rows) : m_rows(rows) {}

    bool null() override { return value(nullptr); }
    bool boolean(bool v) override { return value(v); }
    bool number_integer(number_integer_t v) override { return value(v); }
    bool number_unsigned(number_unsigned_t v) override { return value(v); }
    bool number_float(number_float_t v, const string_t&) override { return value(v); }
    bool string(string_t& v) override { return value(std::move(v)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        // A row may open only directly inside the array. An object at the top level or nested in a
        // row returns false, which stops the parse.
        if (m_depth != 1) return false;
        m_depth = 2;
        m_rows.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        // A repeated member keeps its first place and takes the later value, as the document does.
        Row& row = m_rows.back();
        m_at = row.size();
        for (size_t i = 0; i < row.size(); ++i)
            if (row[i].first == k) m_at = i;
        // The null holds the place until value() fills it. The key is moved only here, after the
        // search that compares against it.
        if (m_at == row.size()) row.emplace_back(std::move(k), nullptr);
        return true;
    }
    bool end_object() override {
        m_depth = 1;
        return true;
    }
    bool start_array(std::size_t) override {
        if (m_depth != 0) return false;
        m_depth = 1;
        return true;
    }
    bool end_array() override {
        m_depth = 0;
        m_done = true;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    bool done() const { return m_done; }

private:
    template <class V>
    bool value(V&& v) {
        if (m_depth == 1) return true;  // not a row: skipped
        if (m_depth != 2) return false;
        // m_at was set by the key() call just before, since a member's value follows its key.
        m_rows.back()[m_at].second = engine::json::Json(std::forward<V>(v));
        return true;
    }
    std::vector<Row>& m_rows;
    // 0 outside the array, 1 between rows, 2 inside a row.
    int m_depth = 0;
    size_t m_at = 0;
    bool m_done = false;
};

// The shipped table's own shape read by hand, many times faster than the
// general reader: an array of objects whose "id" is an integer and whose
// other members are strings, each member once. Anything else (other values,
// a repeated member, a broken escape or UTF-8 sequence, text after the array)
// answers false and the general reader takes the whole table, as before.
class FlatRowScanner {
public:
    using Rows = std::vector<std::pair<int, std::vector<std::string>>>;
    explicit FlatRowScanner(const std::string& text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    bool scan(Rows& rows) {
        skip();
        if (!take('[')) return false;
        skip();
        if (take(']')) return atEnd();
        while (true) {
            skip();
            // The row is added before it is read, so a refusal leaves a partial row behind and the
            // caller must clear the list.
            auto& row = rows.emplace_back();
            if (!object(row.first, row.second)) return false;
            skip();
            // Another object must follow a comma, so a trailing comma before the bracket fails in
            // object().
            if (take(',')) continue;
            if (take(']')) return atEnd();
            return false;
        }
    }

private:
    bool object(int& id, std::vector<std::string>& texts) {
        if (!take('{')) return false;
        bool hasId = false;
        std::vector<std::string> keys;
        while (true) {
            skip();
            std::string key;
            if (!string(key)) return false;
            for (const auto& k : keys)
                if (k == key) return false;
            skip();
            if (!take(':')) return false;
            skip();
            if (key == "id") {
                if (!integer(id)) return false;
                hasId = true;
            } else {
                // Texts are stored in member order without the id: {"id":5,"a":"x","b":"y"} gives
                // "x" at 0 and "y" at 1. getText uses the language's number as this index, so the
                // order of members in the table matters.
                if (!string(texts.emplace_back())) return false;
            }
            keys.push_back(std::move(key));
            skip();
            if (take(',')) continue;
            // A row without an id goes to the general path, where its id stays 0 and only that row
            // is dropped with an error.
            if (take('}')) return hasId;
            return false;
        }
    }

    bool integer(int& out) {
        const char* b = m_p;
        if (m_p < m_end && *m_p == '-') ++m_p;
        const char* digits = m_p;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9') ++m_p;
        // JSON allows no leading zeros, so "0" passes but "007" does not; a lone minus sign has no
        // digits and fails too.
        if (m_p == digits || (*digits == '0' && m_p - digits > 1)) return false;
        // Without this, 1.5 would be taken as 1 with the rest left over; such numbers belong to
        // the general reader.
        if (m_p < m_end && (*m_p == '.' || *m_p == 'e' || *m_p == 'E')) return false;
        auto [q, ec] = std::from_chars(b, m_p, out);
        return ec == std::errc() && q == m_p;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool unit(unsigned& u) {
        if (m_end - m_p < 4) return false;
        u = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(m_p[i]);
            if (h < 0) return false;
            u = u * 16 + static_cast<unsigned>(h);
        }
        m_p += 4;
        return true;
    }
    // Writes one code point as one to four bytes, six bits in each byte after the first. 0xE9
    // takes the second branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
    static void utf8(unsigned cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // The length of a well-formed UTF-8 sequence starting at p, 0 when it is not one.
    size_t sequence(const unsigned char* p) const {
        const auto left = static_cast<size_t>(reinterpret_cast<const unsigned char*>(m_end) - p);
        const unsigned c = p[0];
        size_t n = 0;
        // The range for the second byte. It is narrowed below to refuse overlong forms (after E0
        // and F0), surrogates (after ED) and code points above 0x10FFFF (after F4).
        unsigned lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) n = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return 0;
        }
        // The length is tested first, so p[1] is not read past the end of the text.
        if (left < n || p[1] < lo || p[1] > hi) return 0;
        for (size_t i = 2; i < n; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return 0;
        return n;
    }
    bool string(std::string& out) {
        if (!take('"')) return false;
        while (m_p < m_end) {
            // The plain run up to the next quote, escape, control or non-ASCII byte goes in whole.
            const char* run = m_p;
            while (m_p < m_end) {
                const auto c = static_cast<unsigned char>(*m_p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++m_p;
            }
            out.append(run, m_p);
            // The text ended before the closing quote.
            if (m_p == m_end) return false;
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                return true;
            }
            // JSON requires control characters in a string to be escaped, so a raw line break or
            // tab is refused.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const size_t n = sequence(reinterpret_cast<const unsigned char*>(m_p));
                if (n == 0) return false;
                out.append(m_p, n);
                m_p += n;
                continue;
            }
            // Steps over the backslash; a text ending right after it has no escape to read.
            if (++m_p == m_end) return false;
            switch (*m_p++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned u = 0;
                    if (!unit(u)) return false;
                    // A low surrogate may only come second in a pair, so one standing first is
                    // refused.
                    if (u >= 0xDC00 && u <= 0xDFFF) return false;
                    if (u >= 0xD800 && u <= 0xDBFF) {
                        unsigned low = 0;
                        if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
                        m_p += 2;
                        if (!unit(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        // Joins the pair into one code point: D83D DE00 gives 0x10000 + (0x3D <<
                        // 10) + 0x200 = 0x1F600, which utf8() writes as four bytes.
                        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                    }
                    utf8(u, out);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    void skip() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r')) ++m_p;
    }
    bool take(char c) {
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }
    bool atEnd() {
        skip();
        return m_p == m_end;
    }

    const char* m_p;
    const char* m_end;
};

bool readRows(const std::string& text, std::vector<Row>& rows) {
    RowReader reader(rows);
    bool ok = false;
    try {
        // done() also demands that the array was closed.
        ok = engine::json::Json::sax_parse(text.begin(), text.end(), &reader) && reader.done();
    } catch (const std::exception&) {
        ok = false;
    }
    // Rows read before the failure must go, or the document path would add the same rows again.
    if (!ok) rows.clear();
    return ok;
}
}  // namespace

// The table's text as read and deciphered, and its usual rows when the scanner could read them all.
struct LocalManager::Parsed {
    std::string text;
    bool flat = false;
    FlatRowScanner::Rows rows;
};

struct LocalManager::Pending {
    std::thread worker;
    Parsed parsed;
};

LocalManager::LocalManager() = default;

LocalManager::~LocalManager() {
    // Destroying a joinable std::thread ends the program, and the worker writes into the Pending
    // about to be freed.
    if (m_pending && m_pending->worker.joinable()) m_pending->worker.join();
}

void LocalManager::initialize() {
    // An earlier read goes into the map first, so that this load's rows win where ids repeat.
    settle();
    // The string table is the largest file read at start-up: it is read here, then scanned beside the
    // tables' loading, and the texts are in place for the first call that asks for one.
    auto asset = engine::Resources::loadText(kStringTable);
    TLib::Console::assertion(asset != nullptr, "Failed load table, not found {0}", std::string(kStringTable));
    if (!asset) return;
    auto pending = std::make_unique<Pending>();
    // The Pending lives on the heap, so this address stays valid when its owner moves into
    // m_pending below.
    Parsed* out = &pending->parsed;
    // The keys come from the settings, which are read on this thread.
    std::string key = TableCipherKeys::key(), iv = TableCipherKeys::iv();
    try {
        // The key and vector are copied into the lambda, because these locals are gone when
        // initialize returns while the worker may still run.
        pending->worker = std::thread([asset, key, iv, out] { parse(asset->text, key, iv, *out); });
    } catch (const std::system_error&) {
        // No thread to be had: read now.
        parse(asset->text, key, iv, *out);
    }
    m_pending = std::move(pending);
}

void LocalManager::takePending() const {
    // Emptying m_pending first makes later settle calls do nothing. No lock guards it, so loads
    // and lookups must not race each other from different threads.
    auto pending = std::move(m_pending);
    // The join must come before apply, since the worker fills parsed until it ends.
    if (pending->worker.joinable()) pending->worker.join();
    const_cast<LocalManager*>(this)->apply(pending->parsed);
}

void LocalManager::loadTable(const std::string& filename, const std::string& cryptoKey, const std::string& cryptoIv) {
    settle();
    auto asset = engine::Resources::loadText(filename);
    TLib::Console::assertion(asset != nullptr, "Failed load table, not found {0}", filename);
    if (!asset) return;
    Parsed parsed;
    parse(asset->text, cryptoKey, cryptoIv, parsed);
    apply(parsed);
}

void LocalManager::parse(std::string text, const std::string& cryptoKey, const std::string& cryptoIv, Parsed& out) {
    // Deciphering needs both the key and the vector; when either is empty the text is taken as
    // plain JSON.
    if (!cryptoKey.empty() && !cryptoIv.empty()) text = TLib::AES::Decode(text, cryptoIv, cryptoKey);
    out.flat = FlatRowScanner(text).scan(out.rows);
    if (!out.flat) out.rows.clear();
    // The scanner points into the text, so the move waits until the scan is over. The text is kept
    // because apply reads it again when flat is false.
    out.text = std::move(text);
}

void LocalManager::apply(Parsed& parsed) {
    if (parsed.flat) {
        for (auto& [id, list] : parsed.rows) {
            if (id <= 0) {
                TLib::Console::error("LocalManager load failed : id : " + std::to_string(id));
                continue;
            }
            // A later row with the same id replaces the whole earlier list, including one from a
            // previously loaded table.
            m_texts[id] = std::move(list);
        }
        return;
    }
    const std::string& text = parsed.text;
    std::vector<Row> rows;
    // The full document is built only when the streaming reader gives up, either to salvage the
    // object rows of an array or to word the error.
    if (!readRows(text, rows)) {
        std::string error;
        auto json = engine::json::parse(text, &error);
        if (!json || !json->is_array()) {
            TLib::Console::error("LocalManager load failed : " + (json ? std::string("not an array") : error));
            return;
        }
        for (const auto& row : *json) {
            // Elements that are not objects are passed over, as RowReader does with plain values
            // between rows.
            if (!row.is_object()) continue;
            Row& r = rows.emplace_back();
            for (auto it = row.begin(); it != row.end(); ++it) r.emplace_back(it.key(), it.value());
        }
    }
    for (const Row& row : rows) {
        // Stays 0 when the row has no id member, so the test for id <= 0 below drops such a row.
        int id = 0;
        bool badId = false;
        const engine::json::Json* idValue = nullptr;
        std::vector<std::string> list;
        for (const auto& [key, value] : row) {
            if (key == "id") {
                idValue = &value;
                auto parsed = idOf(value);
                if (parsed) id = *parsed;
                else badId = true;
            } else {
                list.push_back(textOf(value));
            }
        }
        if (badId) {
            // One malformed row must not cost the whole table.
            TLib::Console::error("LocalManager load failed : id : " + textOf(*idValue));
            continue;
        }
        if (id <= 0) {
            TLib::Console::error("LocalManager load failed : id : " + std::to_string(id));
            continue;
        }
        m_texts[id] = std::move(list);
    }
}

std::string LocalManager::getText(int id) const {
    GameSettings* s = GameSettings::instance();
    return getText(id, s ? s->app().language : eLanguage::En);
}

std::string LocalManager::getText(int id, eLanguage language) const {
    settle();
    auto it = m_texts.find(id);
    if (it == m_texts.end()) {
        TLib::Console::warning("LocalManager getText, not found id : {0}", id);
        return "";
    }
    const auto& list = it->second;
    auto index = static_cast<size_t>(language);
    // An empty string in the row counts as a text and is returned as it is; English steps in only
    // when the list is too short for the language.
    if (index < list.size()) return list[index];
    auto en = static_cast<size_t>(eLanguage::En);
    return en < list.size() ? list[en] : std::string();
}
