/*
 * Builds the base schema on the first call and shares that one instance afterwards.
 */
#include "framework/core/io/SerializeData.h"

#include "engine/json/Schema.h"

namespace TLib {

const engine::json::Schema<SerializeData>& SerializeData::schema() {
    static const engine::json::Schema<SerializeData> s;
    return s;
}

}  // namespace TLib
