/*
 * Gives each list two data classes: one holds parallel vectors for the whole list, the other the
 * values of a single cell. A group's initialize splits the first into a run of the second, and a
 * cell's initialize reads one back. Both steps use dynamic casts, so the classes must be paired
 * correctly.
 */
#pragma once
// The contents of a package: the strip on a shop product cell (icon and
// count) and the package window's list (icon, name and count).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/base/UIGameLayoutGroup.h"

class UIPackageLayoutGroupCreateData : public TLib::UILayoutGroupCreateData {
public:
    // Index i in both vectors describes one cell; whoever fills them must add to or skip both
    // together.
    std::vector<std::string> spriteNames;
    std::vector<int> counts;
};

class UIPackageLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    std::string iconName;
    int count = 0;
};

class UIPackageLayoutGroup : public UIGameLayoutGroup {
public:
    // The cell's template is registered under this same constant, and the group's m_itemPrefabs
    // refers to it.
    static constexpr const char* kItemPath = "UI/Window/UIShopWindow/UIPackageLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
};

class UIPackageLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;

    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textCount;
};

// Unrelated to UIPackageLayoutGroupCreateData by inheritance, so a group given the other group's
// data shows nothing.
class UIPackageInfoLayoutGroupCreateData : public TLib::UILayoutGroupCreateData {
public:
    std::vector<std::string> spriteNames;
    // Finished display texts, not text ids; the cell writes them unchanged.
    std::vector<std::string> names;
    std::vector<int> counts;
};

class UIPackageInfoLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    std::string iconName;
    std::string name;
    int count = 0;
};

class UIPackageInfoLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIPackageInfoWindow/UIPackageInfoLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
};

class UIPackageInfoLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;

    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textCount;
};
