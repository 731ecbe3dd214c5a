/*
 * Looks up the string for m_stringId once at start and writes it into the text component on the
 * same entity. A missing component is reported by the assertion, and the null check then skips the
 * write.
 */
#include "game/ui/base/UIStringTableApplyer.h"

#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"

void UIStringTableApplyer::start() {
    auto* text = entity()->getComponent<engine::ui::Text>();
    TLib::Console::assertion(text != nullptr, "text is null");
    if (text) TextExtension::setText(text, StringHelper::get(m_stringId));
}

// The world's texts draw through the same text component here.
void TextMeshStringTableApplyer::start() {
    auto* text = entity()->getComponent<engine::ui::Text>();
    TLib::Console::assertion(text != nullptr, "textMesh is null");
    if (text) text->setText(StringHelper::get(m_stringId));
}
