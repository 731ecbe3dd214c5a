/*
 * Turns parallel vectors of sprites, counts and, for the window's list, names into cells. Both
 * groups work alike: initialize drops the old data, adds one create-data object per index and ends
 * with reload. A cell's own initialize then takes one such object and writes it to its image and
 * texts.
 */
#include "game/ui/shop/UIPackageLayoutGroup.h"

#include <algorithm>

#include "framework/core/console/Console.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/window/WindowSprites.h"

namespace {
std::string countText(int count) { return "x" + std::to_string(count); }
}  // namespace

void UIPackageLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    clearDatas();
    // Null or another create-data type fails the cast; nothing is added and the list ends up
    // empty.
    if (auto data = std::dynamic_pointer_cast<UIPackageLayoutGroupCreateData>(createData)) {
        TLib::Console::assertion(data->spriteNames.size() == data->counts.size(), "spriteNames {0} and counts {1} differ",
                                 data->spriteNames.size(), data->counts.size());
        // The shorter vector sets the bound, so no index runs past either: 3 sprites and 2 counts
        // give 2 cells.
        const size_t n = std::min(data->spriteNames.size(), data->counts.size());
        for (size_t i = 0; i < n; ++i) {
            auto item = std::make_shared<UIPackageLayoutGroupItemCreateData>();
            item->iconName = data->spriteNames[i];
            item->count = data->counts[i];
            addData(item);
        }
    }
    reload();
}

void UIPackageLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textCount), "m_textCount is null");
}

void UIPackageLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIPackageLayoutGroupItemCreateData>(createData);
    // Data of another type leaves the picture and count as they were.
    if (!data) return;
    WindowSprites::apply(m_imgIcon.get(), data->iconName);
    if (m_textCount) m_textCount->setText(countText(data->count));
}

void UIPackageInfoLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
    // Without this, a second initialize would append its rows to those of the first.
    clearDatas();
    if (auto data = std::dynamic_pointer_cast<UIPackageInfoLayoutGroupCreateData>(createData)) {
        TLib::Console::assertion(data->spriteNames.size() == data->counts.size(), "spriteNames {0} and counts {1} differ",
                                 data->spriteNames.size(), data->counts.size());
        // The names count towards the bound too, though the assertion compares only sprites and
        // counts: 3 sprites, 3 counts and 2 names give 2 rows.
        const size_t n = std::min({data->spriteNames.size(), data->counts.size(), data->names.size()});
        for (size_t i = 0; i < n; ++i) {
            auto item = std::make_shared<UIPackageInfoLayoutGroupItemCreateData>();
            item->iconName = data->spriteNames[i];
            item->name = data->names[i];
            item->count = data->counts[i];
            addData(item);
        }
    }
    // Stays outside the cast check so that a list which was only cleared is reloaded as well.
    reload();
}

void UIPackageInfoLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textName), "m_textName is null");
    TLib::Console::assertion(static_cast<bool>(m_textCount), "m_textCount is null");
}

void UIPackageInfoLayoutGroupItem::initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) {
    UIGameLayoutGroupItem::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIPackageInfoLayoutGroupItemCreateData>(createData);
    if (!data) return;
    WindowSprites::apply(m_imgIcon.get(), data->iconName);
    TextExtension::setText(m_textName.get(), data->name);
    if (m_textCount) m_textCount->setText(countText(data->count));
}
