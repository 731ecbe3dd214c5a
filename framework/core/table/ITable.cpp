#include "framework/core/table/ITable.h"

#include "framework/core/base/TypeName.h"

namespace TLib {

std::string ITable::tableName() const {
    std::string name = typeNameOf(*this);
    // Log lines name the class alone, without its namespaces.
    if (name.find('<') == std::string::npos) {
        size_t cut = name.rfind("::");
        if (cut != std::string::npos) name = name.substr(cut + 2);
    }
    return name;
}

}  // namespace TLib
