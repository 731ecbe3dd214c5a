/*
 * Rolls the number in a Text from one value to another. awake finds the text and registers with
 * TextCounterManager, and onDestroy takes the listener out again. run starts a tween that passes
 * its values to the virtual setCount, so the item version can change the format and filter by item
 * id without a tween of its own.
 */
#include "game/ui/base/TextCounterListener.h"

#include <cstdlib>
#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"
#include "game/flow/helper/ExtensionHelper.h"
#include "game/ui/base/ItemTextCounterListener.h"
#include "game/ui/base/TextCounterManager.h"

void TextCounterListener::awake() {
    m_text = entity()->getComponent<engine::ui::Text>();
    TextCounterManager::addListener(this);
}

void TextCounterListener::onDestroy() { TextCounterManager::removeListener(this); }

float TextCounterListener::durationFor(int64_t start, int64_t end) const {
    // |start - end| without overflow for any pair of 64-bit values.
    const uint64_t d = start > end ? static_cast<uint64_t>(start) - static_cast<uint64_t>(end)
                                   : static_cast<uint64_t>(end) - static_cast<uint64_t>(start);
    // Smaller changes take a proportional share: a quarter of kFullRollChange takes a quarter of
    // m_duration, and equal values take 0.
    if (d > static_cast<uint64_t>(kFullRollChange)) return m_duration;
    return m_duration * static_cast<float>(d) / static_cast<float>(kFullRollChange);
}

void TextCounterListener::run(int64_t start, int64_t end, const TLib::Args& args) {
    stop();
    // The tween's setter may run after this listener is gone, so it checks a Ref first. The
    // arguments are copied because the caller's may not last as long as the roll.
    engine::Ref<TextCounterListener> self(this);
    TLib::Args kept = args;
    auto tween = engine::tween::to([start] { return start; },
                                   [self, kept](int64_t v) {
                                       if (self) self->setCount(v, kept);
                                   },
                                   end, durationFor(start, end));
    tween->from(start);
    tween->setEase(engine::tween::Ease::Linear)->setUnscaled()->setTarget(this);
    m_tweener = tween;
}

void TextCounterListener::stop() {
    if (m_tweener) m_tweener->kill();
    m_tweener.reset();
}

void TextCounterListener::setCount(int64_t count, const TLib::Args&) {
    if (m_text) m_text->setText(std::to_string(count));
}

void TextCounterListener::Dispose(bool disposing) {
    if (disposing) stop();
    TLib::DisposableBehaviour::Dispose(disposing);
}

void ItemTextCounterListener::awake() {
    TextCounterListener::awake();
    TLib::Console::assertion(m_itemId != 0, "m_itemId is zero");
}

void ItemTextCounterListener::onEnable() {
    // A roll begun while hidden would carry on over the count shown here.
    stop();
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    if (items && m_text) m_text->setText(ExtensionHelper::longComma(items->getCount(m_itemId)));
}

void ItemTextCounterListener::run(int64_t start, int64_t end, const TLib::Args& args) {
    // The first argument carries the item id. Without a matching one the call is dropped before
    // the base run, so a roll already under way continues.
    const int* id = args.empty() ? nullptr : TLib::getArg<int>(args, 0);
    if (!id || *id != m_itemId) return;
    TextCounterListener::run(start, end, args);
}

void ItemTextCounterListener::setCount(int64_t count, const TLib::Args&) {
    if (m_text) m_text->setText(ExtensionHelper::longComma(count));
}
