#pragma once
// Texts that leave their boxes, and a loop over the 17 game languages: the
// check every window's look test runs, so a translation that is longer than
// the English one shows up as a failing path instead of a clipped label.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eLanguage.h"
#include "game/data/settings/GameSettings.h"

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

// Every active, non-empty text below root whose laid-out text is wider (single line) or taller (wrapped)
// than its rectangle by more than slack units.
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

}  // namespace gametest
