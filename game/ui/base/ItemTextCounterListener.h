#pragma once
// A counting text bound to one item id: it runs only when its first argument
// is that id. The text and its count animation come with the interface.
#include "engine/core/Component.h"

class ItemTextCounterListener : public engine::Component {
public:
    int m_itemId = 0;
};
