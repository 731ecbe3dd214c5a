/*
 * Converts the cross-promotion document between JSON text and AppData. parse() starts from a
 * default AppData and fills in the fields it finds through take(); toJson() writes the same keys,
 * so parse() can read its output back. Missing fields keep their defaults, while a value that
 * take() cannot convert makes parse() return nothing.
 */
#include "services/crossapp/AppData.h"

#include <nlohmann/json.hpp>

namespace CrossApp {
namespace {
using nlohmann::ordered_json;

template <class T>
void take(const ordered_json& j, const char* key, T& out) {
    // A null value counts as missing and leaves the default in place; get<T>() throws on a wrong
    // type, which parse() catches.
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}
}  // namespace

std::optional<AppData> AppData::parse(const std::string& json) {
    // With exceptions turned off, bad JSON yields a discarded value, which the is_object() test
    // rejects.
    auto j = ordered_json::parse(json, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    AppData d;
    try {
        take(j, "ver", d.ver);
        if (auto m = j.find("mainData"); m != j.end() && m->is_object()) {
            take(*m, "package", d.mainData.package);
            take(*m, "title", d.mainData.title);
            take(*m, "desc", d.mainData.desc);
            take(*m, "icon", d.mainData.icon);
            take(*m, "iconLocalFileName", d.mainData.iconLocalFileName);
        }
        if (auto list = j.find("normalDatas"); list != j.end() && list->is_array()) {
            for (const auto& e : *list) {
                // One entry that is not an object rejects the whole document, whereas a mainData
                // or normalDatas of another kind is just skipped.
                if (!e.is_object()) return std::nullopt;
                NormalData n;
                take(e, "package", n.package);
                take(e, "title", n.title);
                take(e, "icon", n.icon);
                take(e, "iconLocalFileName", n.iconLocalFileName);
                take(e, "newUpdate", n.newUpdate);
                d.normalDatas.push_back(std::move(n));
            }
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return d;
}

std::string AppData::toJson() const {
    ordered_json j;
    j["ver"] = ver;
    j["mainData"] = {{"package", mainData.package},
                     {"title", mainData.title},
                     {"desc", mainData.desc},
                     {"icon", mainData.icon},
                     {"iconLocalFileName", mainData.iconLocalFileName}};
    // Made an array explicitly, because a default ordered_json with no entries would be written as
    // null instead of [].
    ordered_json list = ordered_json::array();
    for (const auto& n : normalDatas)
        list.push_back({{"package", n.package},
                        {"title", n.title},
                        {"icon", n.icon},
                        {"iconLocalFileName", n.iconLocalFileName},
                        {"newUpdate", n.newUpdate}});
    j["normalDatas"] = std::move(list);
    return j.dump();
}

}  // namespace CrossApp
