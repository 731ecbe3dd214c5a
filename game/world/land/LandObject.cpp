/*
 * Registers the three land states, with Create and Destroy passing their arguments on to virtual
 * hooks, and shows a level object and its placeholders in opposition to each other.
 */
#include "game/world/land/LandObject.h"

void LandObject::initialize() {
    using S = eState;
    // None is registered without a callback, so neither hook is tied to it.
    m_stateFunc->addCase(static_cast<int>(S::None), TLib::StateFunctionCase());
    m_stateFunc->addCase(static_cast<int>(S::Create),
                         TLib::StateFunctionCase([this](const TLib::Args& a) { beginCreateState(a); }));
    m_stateFunc->addCase(static_cast<int>(S::Destroy),
                         TLib::StateFunctionCase([this](const TLib::Args& a) { beginDestroyState(a); }));
}

void LandObject::setState(int state, const TLib::Args& args) { m_stateFunc->setCase(state, args); }

void LandLevelObject::setPlaceholdersShown(bool shown) {
    for (auto& p : m_deactiveObjects)
        if (p) p->setActive(shown);
}

void LandLevelObject::setBuilt(bool built) {
    entity()->setActive(built);
    setPlaceholdersShown(!built);
}
