/*
 * Binds a tutorial step to its JSON keys: the prefab and tag names, four timing values, the text
 * id, the link to the next step and two flags.
 */
#include "game/data/tables/TutorialTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<TutorialRow>& TutorialRow::schema() {
    // The four times are all floats, so a key paired with the wrong one would still compile; keep
    // each string next to the member of the same name.
    static const auto s = engine::json::Schema<TutorialRow>()
                              .base(TLib::TableRow::schema())
                              .field("prefabName", &TutorialRow::prefabName)
                              .field("tagName", &TutorialRow::tagName)
                              .field("openDelayTime", &TutorialRow::openDelayTime)
                              .field("fadeOpenTime", &TutorialRow::fadeOpenTime)
                              .field("fadeCloseTime", &TutorialRow::fadeCloseTime)
                              .field("closeDelayTime", &TutorialRow::closeDelayTime)
                              .field("descId", &TutorialRow::descId)
                              .field("nextId", &TutorialRow::nextId)
                              .field("useTimeStop", &TutorialRow::useTimeStop)
                              .field("useSkip", &TutorialRow::useSkip);
    return s;
}
