#pragma once
// The game's 26 user databases: made with their defaults at start-up, then
// written (first install) or loaded from their files, and packed into or
// replaced from the cloud blob.
#include <map>
#include <string>

#include "game/data/save/DatabaseManager.h"
#include "game/data/keys/eDB.h"

class UserDatabaseManager : public DatabaseManager<UserDatabaseManager> {
public:
    void initialize() override;

    // The name of an eDB value, or null for a value outside the enumeration.
    const std::string* getDBName(eDB key) const;
    // True when no database of the enumeration has a file (first install).
    bool isDatasEmpty() const;

    // getCloudData() and setCloudData(bytes) come with the base.

    // The scope of a rebuild over the game's timed works (see RebuildScope).
    static std::unique_ptr<RebuildScope> timedWorksScope(bool replacingAll);

    // The 26 classes with their "$type" names ("UserFishFarmDB, Assembly-Kelvar").
    static const Registry& userTypes();

protected:
    void setMode() override;
    void setCrypt() override;
    void createDBs() override;
    const Registry& types() const override { return userTypes(); }
    // The productions get the loaded buff database's cool-down, and the
    // fishing status, derived from the gear, boat and equipment, is rebuilt
    // even when its own file was missing or unreadable.
    void allLoaded() override;
    // The timed works that the databases create while they rebuild.
    std::unique_ptr<RebuildScope> beginRebuild(bool replacingAll) override;

private:
    void initializeDBNames();

    std::map<int, std::string> m_dbNames;
};
