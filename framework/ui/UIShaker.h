#pragma once
// Shakes its object with the data set on it.
#include "engine/core/Component.h"
#include "framework/core/motion/ObjectShaker.h"

namespace TLib {

class UIShaker : public engine::Component {
public:
    // Set where the widget is built; its owner becomes this component.
    ObjectShaker::Data m_data;

    void start() override { m_data.owner = this; }
    void run() {
        stop();
        m_shaker.run(m_data);
    }
    bool isRunning() const { return m_shaker.isRunning(); }

private:
    void stop() { m_shaker.stop(); }
    ObjectShaker m_shaker;
};

}  // namespace TLib
