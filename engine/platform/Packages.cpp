/*
 * Answers whether a package is installed and records launches, all from one static state. The
 * installed set decides both calls: isInstalled() reports membership, while launch() throws for a
 * package outside the set. A failure message, while set, makes both throw before the set is looked
 * at.
 */
#include "engine/platform/Packages.h"

#include <stdexcept>

#include "engine/testing/ResetRegistry.h"

namespace engine::platform {
namespace {
struct State {
    std::set<std::string> installed;
    std::optional<std::string> failure;
    std::vector<std::string> launched;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

WM_HARNESS_RESET(Packages, [] { Packages::reset(); });

bool Packages::isInstalled(const std::string& packageName) {
    if (state().failure) throw std::runtime_error(*state().failure);
    return state().installed.count(packageName) != 0;
}

void Packages::launch(const std::string& packageName) {
    if (state().failure) throw std::runtime_error(*state().failure);
    // Checked before the push below, so launched() lists successful launches only, in call order
    // and with repeats kept.
    if (!state().installed.count(packageName)) throw std::runtime_error("no launch intent for " + packageName);
    state().launched.push_back(packageName);
}

void Packages::setInstalled(const std::string& packageName, bool installed) {
    if (installed) state().installed.insert(packageName);
    else state().installed.erase(packageName);
}

void Packages::setFailure(std::optional<std::string> message) { state().failure = std::move(message); }
const std::vector<std::string>& Packages::launched() { return state().launched; }
void Packages::reset() { state() = State{}; }

}  // namespace engine::platform
