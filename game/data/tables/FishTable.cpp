/*
 * Describes the fish rows and, once the table has loaded, sorts the active ones by type and grade
 * into lists that lookups then read. The lists hold plain pointers to rows the table owns, so they
 * are good only while those rows exist. Lists and counts are rebuilt together by loadDone and not
 * updated in between, so a later change to a row's active flag does not show in them.
 */
#include "game/data/tables/FishTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<FishRow>& FishRow::schema() {
    static const auto s = engine::json::Schema<FishRow>()
                              .base(TLib::TableRow::schema())
                              .field("active", &FishRow::active)
                              .field("resId", &FishRow::resId)
                              .field("spriteName", &FishRow::spriteName)
                              .field("fishType", &FishRow::fishType)
                              .field("nameId", &FishRow::nameId)
                              .field("descId", &FishRow::descId)
                              .field("fishGradeType", &FishRow::fishGradeType)
                              .field("power", &FishRow::power)
                              .field("exp", &FishRow::exp)
                              .field("price", &FishRow::price)
                              .field("habitatMapIds", &FishRow::habitatMapIds)
                              .field("heart", &FishRow::heart)
                              .field("heartIntervalTime", &FishRow::heartIntervalTime)
                              .field("heartCoolTime", &FishRow::heartCoolTime);
    return s;
}

void FishTable::loadDone() {
    // Clearing first keeps a second load from adding to old lists, which would still point at the
    // rows of the load before.
    m_sortFishSizeLists.clear();
    m_sortDecoSizeLists.clear();
    for (eFishGradeType grade : {eFishGradeType::Small, eFishGradeType::Large, eFishGradeType::Big,
                                 eFishGradeType::Huge, eFishGradeType::BigHuge}) {
        // Indexing a map creates the missing entry, so a grade without active rows still has an
        // empty list and not a null answer.
        m_sortFishSizeLists[grade];
        m_sortDecoSizeLists[grade];
    }
    for (const auto& [id, row] : rows()) {
        if (!row->active) continue;
        // A grade outside the enumeration gets a list of its own, as the map would give it.
        if (row->fishType == eFishType::Fish) m_sortFishSizeLists[row->fishGradeType].push_back(row.get());
        else if (row->fishType == eFishType::Deco) m_sortDecoSizeLists[row->fishGradeType].push_back(row.get());
    }
    // Reset before counting, for the same reason as the lists. A row that is active but neither
    // Fish nor Deco is in no list and no count.
    m_activeRowFishCount = 0;
    m_activeRowDecoCount = 0;
    for (const auto& [id, row] : rows()) {
        if (!row->active) continue;
        if (row->fishType == eFishType::Fish) ++m_activeRowFishCount;
        if (row->fishType == eFishType::Deco) ++m_activeRowDecoCount;
    }
}

const std::vector<FishRow*>* FishTable::getRowsBySizeType(eFishType fishType, eFishGradeType sizeType) const {
    const SizeLists* lists = nullptr;
    if (fishType == eFishType::Fish) lists = &m_sortFishSizeLists;
    else if (fishType == eFishType::Deco) lists = &m_sortDecoSizeLists;
    if (!lists) return nullptr;
    // Uses find because indexing would add an entry, which a const method cannot do. The returned
    // pointer stays good until loadDone clears the map.
    auto it = lists->find(sizeType);
    return it == lists->end() ? nullptr : &it->second;
}
