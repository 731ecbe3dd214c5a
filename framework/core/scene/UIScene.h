#pragma once
// The UI root of a scene, referenced by the scene root.
#include "engine/core/Object.h"
#include "framework/core/base/DisposableBehaviour.h"

namespace engine::ui {
class Image;
}

namespace TLib {

class UIScene : public DisposableBehaviour {
public:
    using DisposableBehaviour::Dispose;

    virtual void initialize() {}
    virtual void back() {}
    // Shows (black at `alpha`, in front of the UI root's other children) or hides the input block.
    virtual void setActiveBlock(bool active, float alpha);
    bool isActiveBlock() const;

    engine::Ref<engine::ui::Image> m_block;  // full-screen input block; may be absent

protected:
    void Dispose(bool disposing) override { DisposableBehaviour::Dispose(disposing); }
};

}  // namespace TLib
