#pragma once
// The type-free view of a data table, as the table manager holds it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Resources.h"
#include "framework/core/table/TableRow.h"

namespace TLib {

class ITable {
public:
    virtual ~ITable() = default;

    // A table is read from a text resource: JSON, or its AES envelope when
    // both the initialisation vector and the key are given.
    virtual void load(const std::string& filePath, const std::string& cryptoIv, const std::string& cryptoKey) = 0;
    virtual std::shared_ptr<engine::ResourceRequest> loadAsync(const std::string& filePath, const std::string& cryptoIv,
                                                               const std::string& cryptoKey) = 0;
    // The row of that id, or null with the error "Failed {0} getRow(), {1} is not found".
    virtual TableRow* getRow(int row) = 0;
    const TableRow* getRow(int row) const { return const_cast<ITable*>(this)->getRow(row); }
    virtual bool existRow(int row) const = 0;
    virtual int rowCount() const = 0;
    virtual std::vector<int> getSortIds() const = 0;
    // (id, row) in load order.
    virtual std::vector<std::pair<int, TableRow*>> getEnumerator() = 0;
    // Whether a read has run to its end (loadDone included).
    virtual bool isLoaded() const = 0;

protected:
    // The class name used in log lines ("RodTable").
    std::string tableName() const;
};

}  // namespace TLib
