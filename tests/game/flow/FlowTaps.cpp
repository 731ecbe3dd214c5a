/*
 * Two function-local lists hold the messages and sound plays that the taps report, and the static
 * members of both classes read or empty these lists. The first call of msgs() or plays()
 * subscribes its tap, and kListening makes that call during static initialization. Clearing
 * empties a list but leaves the subscription in place.
 */
#include "tests/game/flow/FlowTaps.h"

#include "framework/core/base/TypeName.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/msg/GameMsgManager.h"

namespace flowtest {
namespace {
std::vector<std::shared_ptr<TLib::Msg>>& msgs() {
    static std::vector<std::shared_ptr<TLib::Msg>> list;
    // A static initializer runs once, so a message is recorded once however often msgs() is
    // called.
    static const bool subscribed = [] {
        GameMsgManager::msgTap().subscribe([](const std::shared_ptr<TLib::Msg>& m) { list.push_back(m); });
        return true;
    }();
    (void)subscribed;
    return list;
}
std::vector<PlayedSounds::Play>& plays() {
    static std::vector<PlayedSounds::Play> list;
    static const bool subscribed = [] {
        GameSoundManager::playTap().subscribe([](int id, TLib::SoundType type) { list.push_back({id, type}); });
        return true;
    }();
    (void)subscribed;
    return list;
}
// Listening from the start, so that sends before any fixture's first look count too.
const bool kListening = (msgs(), plays(), true);
}  // namespace

std::vector<std::string> SentMsgs::names() {
    std::vector<std::string> out;
    for (const auto& m : msgs()) out.push_back(TLib::typeNameOf(*m));
    return out;
}
// This is the live list, not a copy: later sends and clear() change what the caller holds.
const std::vector<std::shared_ptr<TLib::Msg>>& SentMsgs::all() { return msgs(); }
void SentMsgs::clear() { msgs().clear(); }

std::vector<int> PlayedSounds::ids() {
    std::vector<int> out;
    for (const auto& p : plays()) out.push_back(p.resId);
    return out;
}
const std::vector<PlayedSounds::Play>& PlayedSounds::all() { return plays(); }
void PlayedSounds::clear() { plays().clear(); }

}  // namespace flowtest
