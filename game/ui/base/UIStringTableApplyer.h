#pragma once
// Fixed texts of a template: when the object starts, the text component
// shows text m_stringId in the game language.
#include "engine/core/Component.h"

class UIStringTableApplyer : public engine::Component {
public:
    int m_stringId = 0;
    void start() override;
};

class TextMeshStringTableApplyer : public engine::Component {
public:
    int m_stringId = 0;
    void start() override;
};
