#include "game/data/tables/ResourceTable.h"

#include <filesystem>

#include "engine/json/Schema.h"

void ResourceRow::initialize() {
    // An empty file name leaves the folder as it is (no trailing separator).
    m_fullPath = fileName.empty() ? path : (std::filesystem::path(path) / fileName).string();
}

const engine::json::Schema<ResourceRow>& ResourceRow::schema() {
    // fullPath is derived: a file may hold it, it is never read.
    static const auto s = engine::json::Schema<ResourceRow>()
                              .base(TLib::TableRow::schema())
                              .field("path", &ResourceRow::path)
                              .field("fileName", &ResourceRow::fileName)
                              .getter("fullPath", &ResourceRow::fullPath);
    return s;
}
