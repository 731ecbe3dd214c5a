#pragma once
// A notification badge: shows its content object while the condition of its
// kind holds, read from the player's databases and the tables. It registers
// with the badge manager from its wake to its destruction and looks again
// whenever it is enabled or its kind's group is asked to.
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "framework/core/base/Args.h"
#include "framework/core/base/DisposableBehaviour.h"
#include "game/data/keys/eMarkerType.h"

class UIMarker : public TLib::DisposableBehaviour {
public:
    using TLib::DisposableBehaviour::Dispose;

    eMarkerType markerType() const { return m_markerType; }
    const TLib::Args& args() const { return m_args; }

    void awake() override;
    void onEnable() override { apply(); }
    void onDestroy() override;

    // Moves the badge to the group of the new kind; the caller then applies.
    void setData(eMarkerType markerType, TLib::Args args);
    virtual void apply();

    // Whether the condition of a kind holds for these arguments.
    static bool evaluate(eMarkerType markerType, const TLib::Args& args);

    eMarkerType m_markerType = eMarkerType::Land;
    engine::Ref<engine::Entity> m_objContent;

protected:
    void Dispose(bool disposing) override { TLib::DisposableBehaviour::Dispose(disposing); }

    TLib::Args m_args;
};

// The badge of one farm animal: it hides its whole object with its content.
class UIMarkerAnimal : public UIMarker {
public:
    int m_farmAnimalId = 0;

    void awake() override;
    void apply() override;
};
