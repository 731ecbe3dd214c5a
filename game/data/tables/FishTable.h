#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eFishGradeType.h"
#include "game/data/keys/eFishType.h"

// A fish, or a decoration caught like a fish.
class FishRow : public TLib::TableRow {
public:
    bool active = false;
    int resId = 0;
    std::string spriteName;
    eFishType fishType{};
    int nameId = 0;
    int descId = 0;
    eFishGradeType fishGradeType{};
    float power = 0.0f;
    int exp = 0;
    int price = 0;
    std::vector<int> habitatMapIds;
    int heart = 0;
    float heartIntervalTime = 0.0f;
    float heartCoolTime = 0.0f;

    // Map row ids where the fish lives.
    const std::vector<int>& getHabitatMapIdsEnumerator() const { return habitatMapIds; }

    static const engine::json::Schema<FishRow>& schema();
};

class FishTable : public TLib::Table<FishRow> {
public:
    using SizeLists = std::map<eFishGradeType, std::vector<FishRow*>>;

    // Active rows of type Fish (the catalogue's total) and of type Deco.
    int activeRowFishCount() const { return m_activeRowFishCount; }
    int activeRowDecoCount() const { return m_activeRowDecoCount; }

    // The active rows of that type and grade in table order; null when the
    // type is neither Fish nor Deco or the grade has no list.
    const std::vector<FishRow*>* getRowsBySizeType(eFishType fishType, eFishGradeType sizeType) const;

    // Grade to active rows, grades ascending (Small first); every grade has a list.
    const SizeLists& getSortFishSizeListsEnumerator() const { return m_sortFishSizeLists; }
    const SizeLists& getSortDecoSizeListsEnumerator() const { return m_sortDecoSizeLists; }

protected:
    void loadDone() override;

private:
    int m_activeRowFishCount = 0;
    int m_activeRowDecoCount = 0;
    SizeLists m_sortFishSizeLists;
    SizeLists m_sortDecoSizeLists;
};
