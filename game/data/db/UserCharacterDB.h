#pragma once
// The characters (costumes) the player owns, and the one worn.
#include <map>

#include "game/data/save/UserDatabase.h"

class UserCharacterDB : public UserDatabase {
public:
    // Holding a key means owning that character.
    struct Character {
        static const engine::json::Schema<Character>& schema();
    };

    int equipId() const { return m_equipId; }
    const std::map<int, Character>& characters() const { return m_characters; }

    // Drops characters the tables no longer have and owns character 1
    // whenever nothing is owned.
    void constructorArray() override;

    void acquire(int characterId);
    bool isAcquired(int characterId) const;
    // Ownership is not tested: the costume panel offers only owned ones.
    void equip(int characterId);

    static const engine::json::Schema<UserCharacterDB>& schema();

protected:
    void constructor() override;

private:
    void setEquipId(int v) { m_equipId = v; }

    int m_equipId = 1;
    std::map<int, Character> m_characters;
};
