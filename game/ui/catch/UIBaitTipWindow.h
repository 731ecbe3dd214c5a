#pragma once
// The fish that a bait made from a catch can catch: the catch's type, one
// grade above it (the top grade stays the top grade).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/keys/eFishGradeType.h"
#include "game/data/keys/eFishType.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class UIFishLayoutGroupItem;

// The grade a bait made from a catch of that grade has.
eFishGradeType nextBaitGrade(eFishGradeType grade);

class UIBaitTipWindowCreateData : public UIGameWindowCreateData {
public:
    int fishTableId = 0;
};

class UIBaitTipLayoutGroupCreateData : public TLib::UILayoutGroupCreateData {
public:
    eFishType fishType{};
    eFishGradeType sizeType{};
};

class UIBaitTipLayoutGroup : public UIGameLayoutGroup {
public:
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void addItems(eFishType fishType, eFishGradeType sizeType);
};

class UIBaitTipWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIBaitTipWindow/UIBaitTipWindow";
    using UIGameWindow::Dispose;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;

    engine::Ref<engine::ui::Text> m_desc;
    engine::Ref<UIBaitTipLayoutGroup> m_uiBaitTipLayoutGroup;

protected:
    void Dispose(bool disposing) override;
};

// A catch with the bait it makes. Nothing in the game shows it yet.
class UIBaitTipBubble : public engine::Component {
public:
    void awake() override;
    void initialize(int caughtFishId);
    void setCaughtFish(int caughtFishId);
    void setBait(int caughtFishId);

    engine::Ref<UIFishLayoutGroupItem> m_caughtFish;
    engine::Ref<engine::ui::Image> m_imgBait;
    std::vector<engine::Ref<engine::ui::Image>> m_imgStars;
};
