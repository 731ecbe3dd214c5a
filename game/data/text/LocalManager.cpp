#include "game/data/text/LocalManager.h"

#include <charconv>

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

void LocalManager::loadTable(const std::string& filename, const std::string& cryptoKey, const std::string& cryptoIv) {
    auto asset = engine::Resources::loadText(filename);
    TLib::Console::assertion(asset != nullptr, "Failed load table, not found {0}", filename);
    if (!asset) return;
    std::string text = asset->text;
    if (!cryptoKey.empty() && !cryptoIv.empty()) text = TLib::AES::Decode(text, cryptoIv, cryptoKey);
    std::string error;
    auto json = engine::json::parse(text, &error);
    if (!json || !json->is_array()) {
        TLib::Console::error("LocalManager load failed : " + (json ? std::string("not an array") : error));
        return;
    }
    for (const auto& row : *json) {
        if (!row.is_object()) continue;
        int id = 0;
        bool badId = false;
        std::vector<std::string> list;
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.key() == "id") {
                auto parsed = idOf(it.value());
                if (parsed) id = *parsed;
                else badId = true;
            } else {
                list.push_back(textOf(it.value()));
            }
        }
        if (badId) {
            // One malformed row must not cost the whole table.
            TLib::Console::error("LocalManager load failed : id : " + textOf(row.at("id")));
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
