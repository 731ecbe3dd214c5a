/*
 * Puts a text on a component and, for Thai and Japanese, first replaces its Korean font.
 * FontManager must know the replacement, otherwise the component keeps its font; the text is set
 * either way.
 */
#include "game/data/text/TextExtension.h"

#include "engine/ui/Text.h"
#include "game/data/text/FontManager.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/keys/eFont.h"

void TextExtension::setText(engine::ui::Text* text, const std::string& value) {
    GameSettings* s = GameSettings::instance();
    setText(text, value, s ? s->app().language : eLanguage::En);
}

void TextExtension::setText(engine::ui::Text* text, const std::string& value, eLanguage language) {
    if (!text) return;
    const char* regular = nullptr;
    const char* thin = nullptr;
    if (language == eLanguage::Th) {
        regular = eFont::NotoSansThai_R;
        thin = eFont::NotoSansThai_T;
    } else if (language == eLanguage::Jp) {
        regular = eFont::SpoqaHanSansJP_R;
        thin = eFont::SpoqaHanSansJP_T;
    }
    // Stays null for the other languages, which skips the font work altogether.
    if (regular) {
        // The component names its font by resource path, "Font/<name>".
        const std::string& current = text->font();
        // The font constants are bare names, so "Font/Abc" is cut to "Abc" before comparing.
        std::string name = current.rfind("Font/", 0) == 0 ? current.substr(5) : current;
        // A font that is neither of the two Korean ones gives null and is left alone.
        const char* target = name == eFont::SpoqaHanSansKR_R   ? regular
                             : name == eFont::SpoqaHanSansKR_T ? thin
                                                               : nullptr;
        if (target)
            if (const FontManager::Font* f = FontManager::instance()->getFont(target)) text->setFont(f->resourcePath);
    }
    text->setText(value);
}
