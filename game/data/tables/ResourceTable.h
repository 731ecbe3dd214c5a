#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// Maps a resource id of the game (templates, sounds, data files) to a
// resource path.
class ResourceRow : public TLib::TableRow {
public:
    std::string path;  // folder below the resource root
    std::string fileName;  // alone it also names the pool of a pooled template

    // path and fileName joined by the platform's path rules.
    const std::string& fullPath() const { return m_fullPath; }

    using TLib::TableRow::initialize;
    void initialize() override;

    static const engine::json::Schema<ResourceRow>& schema();

private:
    std::string m_fullPath;
};

class ResourceTable : public TLib::Table<ResourceRow> {};
