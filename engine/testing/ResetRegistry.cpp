/*
 * Collects reset functions under unique names and runs them in the order they were added.
 */
#include "engine/testing/ResetRegistry.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace engine::testing {
namespace {
struct Entry {
    // Not copied, so the text must outlive the registry; WM_HARNESS_RESET passes a literal.
    const char* name;
    ResetRegistry::Fn fn;
};
// Built on first use: registrations run during static initialisation.
std::vector<Entry>& entries() {
    static std::vector<Entry>* list = new std::vector<Entry>;
    return *list;
}
}  // namespace

void ResetRegistry::add(const char* name, Fn fn) {
    if (!fn) return;
    for (const Entry& e : entries())
        if (std::strcmp(e.name, name) == 0) return;
    entries().push_back({name, fn});
}

void ResetRegistry::resetAll() {
    // A reset must not add entries, since a growing vector would invalidate this loop.
    for (const Entry& e : entries()) e.fn();
}

size_t ResetRegistry::count() { return entries().size(); }

}  // namespace engine::testing
