/*
 * Keeps three account flags in the save file. The schema binds each JSON name to its private
 * member, so loading fills the flags without going through the setters, which would write the file
 * again for each one.
 */
#include "game/data/db/UserInfoDB.h"

#include "engine/json/Schema.h"

const engine::json::Schema<UserInfoDB>& UserInfoDB::schema() {
    static const auto s = engine::json::Schema<UserInfoDB>()
                              .base(UserDatabase::schema())
                              .field("isAskReview", &UserInfoDB::m_isAskReview)
                              .field("isShowCartoon", &UserInfoDB::m_isShowCartoon)
                              .field("isGetPreOrderReward", &UserInfoDB::m_isGetPreOrderReward);
    return s;
}

void UserInfoDB::setIsAskReview(bool value) {
    m_isAskReview = value;
    save();
}

void UserInfoDB::setIsShowCartoon(bool value) {
    m_isShowCartoon = value;
    save();
}

void UserInfoDB::setIsGetPreOrderReward(bool value) {
    m_isGetPreOrderReward = value;
    save();
}
