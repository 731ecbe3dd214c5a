#pragma once
// Texts that leave their boxes, and a loop over the 17 game languages: the
// check every window's look test runs, so a translation that is longer than
// the English one shows up as a failing path instead of a clipped label.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eLanguage.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/base/UIStringTableApplyer.h"

namespace gametest {

struct Overflow {
    std::string path;
    std::string text;
    float need = 0, have = 0;  // width for single lines, height for wrapped texts
    std::string describe() const {
        return path + " \"" + text + "\" needs " + std::to_string(need) + ", has " + std::to_string(have);
    }
};

inline std::string entityPath(engine::Entity* e) {
    std::string path = e->name();
    for (engine::Entity* p = e->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Whether a word of this text is written in a script that breaks anywhere (Thai, and the Chinese,
// Japanese and Korean characters from U+2E80 up), where a line may end inside a run of letters.
inline bool breaksAnywhere(const std::string& word) {
    for (size_t i = 0; i < word.size();) {
        const auto c = static_cast<unsigned char>(word[i]);
        uint32_t cp = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < word.size(); ++k) cp = (cp << 6) | (word[i + k] & 0x3F);
        if ((cp >= 0x0E00 && cp <= 0x0E7F) || cp >= 0x2E80) return true;
        i += 1 + extra;
    }
    return false;
}

// The widest word of a wrapped text (in a script that keeps its words whole) that is wider than width:
// wrapping would break it inside; "" when none.
inline std::string brokenWord(const engine::ui::Text& t, float width) {
    const std::string plain = t.plainText();
    std::string widest;
    float most = width;
    size_t start = 0;
    while (start < plain.size()) {
        size_t end = plain.find_first_of(" \n", start);
        if (end == std::string::npos) end = plain.size();
        const std::string word = plain.substr(start, end - start);
        start = end + 1;
        if (word.empty() || breaksAnywhere(word)) continue;
        float w = 0;
        for (const auto& line : t.layout(word, -1)) w = std::max(w, line.width);
        if (w > most) {
            most = w;
            widest = word;
        }
    }
    return widest;
}

// Every active, non-empty text below root whose laid-out text is wider (single line) or taller (wrapped)
// than its rectangle by more than slack units, or that wraps inside a word.
inline std::vector<Overflow> overflowingTexts(engine::Entity* root, float slack = 2.f) {
    std::vector<Overflow> out;
    if (!root) return out;
    for (engine::ui::Text* t : root->getComponentsInChildren<engine::ui::Text>(false)) {
        if (!t->isActiveAndEnabled() || t->plainText().empty()) continue;
        auto* rect = t->entity()->transformAs<engine::ui::RectTransform>();
        if (!rect) continue;
        const engine::Rect r = rect->rect();
        const float needW = t->preferredWidth(), needH = t->preferredHeight();
        if (!t->wrap() && needW > r.width + slack) out.push_back({entityPath(t->entity()), t->text(), needW, r.width});
        else if (needH > r.height + slack) out.push_back({entityPath(t->entity()), t->text(), needH, r.height});
        else if (t->wrap()) {
            const std::string word = brokenWord(*t, r.width + slack);
            if (word.empty()) continue;
            float w = 0;
            for (const auto& line : t->layout(word, -1)) w = std::max(w, line.width);
            out.push_back({entityPath(t->entity()), t->text() + "\" breaks inside \"" + word, w, r.width});
        }
    }
    return out;
}

inline constexpr eLanguage kAllLanguages[] = {
    eLanguage::Kr, eLanguage::En, eLanguage::Jp, eLanguage::Cn, eLanguage::Tw, eLanguage::Vn,
    eLanguage::Th, eLanguage::Ru, eLanguage::Id, eLanguage::It, eLanguage::Pt, eLanguage::Tr,
    eLanguage::Hi, eLanguage::De, eLanguage::My, eLanguage::Es, eLanguage::Fr,
};

// The game language as the settings hold it, for the length of a scope.
class LanguageScope {
public:
    explicit LanguageScope(eLanguage language) : m_old(GameSettings::instance()->app().language) {
        GameSettings::instance()->app().language = language;
    }
    ~LanguageScope() { GameSettings::instance()->app().language = m_old; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    eLanguage m_old;
};

// The fixed labels below root as their applyers set them at start, in the game language now.
inline void applyFixedTexts(engine::Entity* root, bool includeInactive) {
    for (auto* a : root->getComponentsInChildren<UIStringTableApplyer>(includeInactive))
        TextExtension::setText(a->entity()->getComponent<engine::ui::Text>(), StringHelper::get(a->m_stringId));
}

}  // namespace gametest
