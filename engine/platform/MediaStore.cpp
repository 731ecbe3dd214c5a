/*
 * Answers queries from rows set beforehand. One static state holds the rows, the query log and the
 * failure switch, and reset() replaces all three at once.
 */
#include "engine/platform/MediaStore.h"

#include <stdexcept>

namespace engine::platform {

namespace {
struct State {
    std::map<MediaStore::Collection, std::vector<std::string>> rows;
    std::vector<MediaStore::Query> queries;
    bool failing = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

std::vector<std::string> MediaStore::query(Collection collection, const std::string& column) {
    // Recorded before the failure check, so a query that throws still appears in queries().
    state().queries.push_back({collection, column});
    if (state().failing) throw std::runtime_error("media store unavailable");
    // Only "_data" carries rows; another column gives an empty list even when the collection has
    // been filled.
    if (column != "_data") return {};
    auto it = state().rows.find(collection);
    return it == state().rows.end() ? std::vector<std::string>{} : it->second;
}

void MediaStore::setRows(Collection collection, std::vector<std::string> dataColumn) {
    state().rows[collection] = std::move(dataColumn);
}
void MediaStore::setFailing(bool failing) { state().failing = failing; }
const std::vector<MediaStore::Query>& MediaStore::queries() { return state().queries; }
void MediaStore::reset() { state() = State{}; }

}  // namespace engine::platform
