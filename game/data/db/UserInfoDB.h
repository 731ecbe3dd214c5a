#pragma once
// One-off account flags; each setter saves.
#include "game/data/save/UserDatabase.h"

class UserInfoDB : public UserDatabase {
public:
    bool isAskReview() const { return m_isAskReview; }
    void setIsAskReview(bool value);
    // The intro cartoon was shown to its end or skipped.
    bool isShowCartoon() const { return m_isShowCartoon; }
    void setIsShowCartoon(bool value);
    // The pre-order reward was taken; its button shows only until then.
    bool isGetPreOrderReward() const { return m_isGetPreOrderReward; }
    void setIsGetPreOrderReward(bool value);

    static const engine::json::Schema<UserInfoDB>& schema();

private:
    bool m_isAskReview = false;
    bool m_isShowCartoon = false;
    bool m_isGetPreOrderReward = false;
};
