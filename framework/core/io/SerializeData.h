#pragma once
// The empty base of data objects written by Serializer.
#include "engine/json/SchemaFwd.h"

namespace TLib {

class SerializeData {
public:
    virtual ~SerializeData() = default;
    static const engine::json::Schema<SerializeData>& schema();
};

}  // namespace TLib
