#pragma once
// The older base of user data objects; nothing in the game derives from it.
#include <memory>

#include "framework/core/io/SerializeData.h"

class UserBase {
public:
    virtual ~UserBase() = default;
    virtual void initialize() { m_isInitialized = true; }
    virtual void setData(const std::shared_ptr<TLib::SerializeData>& /*data*/) {}
    virtual void saveData() {}

protected:
    bool m_isInitialized = false;
};
