#pragma once
// Base of the island's level objects, the altar and the decorations: three
// small states (None, Create, Destroy) whose entries call overridable hooks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/scene/Clone.h"
#include "framework/core/base/Args.h"
#include "framework/core/state/StateFunction.h"

class LandObject : public engine::Component {
public:
    enum class eState : int { None = 0, Create = 1, Destroy = 2 };

    LandObject() : m_stateFunc(std::make_unique<TLib::StateFunction>()) {}
    LandObject(const LandObject& o) : engine::Component(o), m_stateFunc(std::make_unique<TLib::StateFunction>()) {}

    virtual void initialize();
    virtual void beginCreateState(const TLib::Args&) {}
    virtual void beginDestroyState(const TLib::Args&) {}
    void setState(int state, const TLib::Args& args = {});
    int curState() const { return m_stateFunc->curType(); }

protected:
    std::unique_ptr<TLib::StateFunction> m_stateFunc;
};

// A level (or animal pen) of a building: shown while its level is built, its
// placeholders (the empty plot, the scaffold) shown while it is not.
class LandLevelObject : public LandObject {
public:
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_deactiveObjects); }

    const std::string& activeName() const { return m_activeName; }
    const std::vector<engine::Ref<engine::Entity>>& deactiveObjects() const { return m_deactiveObjects; }
    // Shows the object and hides its placeholders, or the other way round.
    void setBuilt(bool built);
    void setPlaceholdersShown(bool shown);

    std::string m_activeName;
    std::vector<engine::Ref<engine::Entity>> m_deactiveObjects;
};

class LandHouseObject : public engine::Cloneable<LandHouseObject, LandLevelObject> {};
class LandFarmObject : public engine::Cloneable<LandFarmObject, LandLevelObject> {};
class LandMarinaObject : public engine::Cloneable<LandMarinaObject, LandLevelObject> {};
