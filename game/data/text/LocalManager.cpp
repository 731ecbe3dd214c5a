#include "game/data/text/LocalManager.h"

#include <charconv>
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
    std::string t = v.is_string() ? v.get<std::string>() : v.dump();
    size_t b = t.find_first_not_of(" \t"), e = t.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    t = t.substr(b, e - b + 1);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    int id = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), id);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return id;
}
}  // namespace

void LocalManager::initialize() { loadTable("Table/StringTable", TableCipherKeys::key(), TableCipherKeys::iv()); }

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
        m_rows.back()[m_at].second = engine::json::Json(std::forward<V>(v));
        return true;
    }
    std::vector<Row>& m_rows;
    int m_depth = 0;
    size_t m_at = 0;
    bool m_done = false;
};

bool readRows(const std::string& text, std::vector<Row>& rows) {
    RowReader reader(rows);
    bool ok = false;
    try {
        ok = engine::json::Json::sax_parse(text.begin(), text.end(), &reader) && reader.done();
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) rows.clear();
    return ok;
}
}  // namespace

void LocalManager::loadTable(const std::string& filename, const std::string& cryptoKey, const std::string& cryptoIv) {
    auto asset = engine::Resources::loadText(filename);
    TLib::Console::assertion(asset != nullptr, "Failed load table, not found {0}", filename);
    if (!asset) return;
    std::string text = asset->text;
    if (!cryptoKey.empty() && !cryptoIv.empty()) text = TLib::AES::Decode(text, cryptoIv, cryptoKey);
    std::vector<Row> rows;
    if (!readRows(text, rows)) {
        std::string error;
        auto json = engine::json::parse(text, &error);
        if (!json || !json->is_array()) {
            TLib::Console::error("LocalManager load failed : " + (json ? std::string("not an array") : error));
            return;
        }
        for (const auto& row : *json) {
            if (!row.is_object()) continue;
            Row& r = rows.emplace_back();
            for (auto it = row.begin(); it != row.end(); ++it) r.emplace_back(it.key(), it.value());
        }
    }
    for (const Row& row : rows) {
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
    auto it = m_texts.find(id);
    if (it == m_texts.end()) {
        TLib::Console::warning("LocalManager getText, not found id : {0}", id);
        return "";
    }
    const auto& list = it->second;
    auto index = static_cast<size_t>(language);
    if (index < list.size()) return list[index];
    auto en = static_cast<size_t>(eLanguage::En);
    return en < list.size() ? list[en] : std::string();
}
