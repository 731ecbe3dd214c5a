#pragma once
// The angler on the boat. So far: the equipped character's id and the rod
// end the hook hangs from; the models come with the rig.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

class Character : public engine::Component {
public:
    engine::Ref<engine::Entity> m_rodEnd;

    void setCharacter(int tableId);
    int characterId() const { return m_characterId; }
    engine::Entity* rodEndRigidbody() const { return m_rodEnd.get(); }

private:
    int m_characterId = 0;
};
