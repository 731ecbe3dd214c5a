/*
 * Builds the schema that ties the JSON keys of a cut scene row to its members, on top of the
 * fields the row base already describes.
 */
#include "game/data/tables/CutSceneTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<CutSceneRow>& CutSceneRow::schema() {
    // A function-local static is built on the first call and shared by reference afterwards, so
    // callers can keep the reference.
    static const auto s = engine::json::Schema<CutSceneRow>()
                              .base(TLib::TableRow::schema())
                              .field("bindingSceneName", &CutSceneRow::bindingSceneName)
                              .field("name", &CutSceneRow::name)
                              .field("boxContentResId", &CutSceneRow::boxContentResId)
                              .field("toastTitleNameId", &CutSceneRow::toastTitleNameId)
                              .field("toastDescNameId", &CutSceneRow::toastDescNameId)
                              .field("dayEvaluate", &CutSceneRow::dayEvaluate);
    return s;
}
