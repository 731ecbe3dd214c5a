/*
 * Lays out one dot image per page across the parent's width and recolours the dots to mark the
 * current page. The model image itself serves as the first dot; the others are new entities that
 * take over its rectangle, sprite and colour. Dots must be created before one is made active,
 * because the index is checked against the list that creation fills.
 */
#include "framework/ui/UIPage.h"

#include "framework/core/graphics/UIHelper.h"

namespace TLib {

void UIPageNavigation::createPoints(int pageCount) {
    engine::ui::RectTransform* parent = pointParent.get();
    engine::ui::Image* model = instancePoint.get();
    if (!parent || !model || pageCount <= 0) return;
    const float width = parent->sizeDelta().x;
    // Dividing by one more than the count leaves a full step free at both ends: a width of 400 and
    // 3 pages give a step of 100 and dots at -100, 0 and 100.
    const float step = width / static_cast<float>(pageCount + 1);
    auto* modelRect = engine::ui::RectTransform::of(model->entity());
    for (int i = 0; i < pageCount; ++i) {
        engine::ui::Image* dot = model;
        if (i > 0) {
            engine::Entity* e = parent->entity()->createChild(model->entity()->name() + std::to_string(i));
            UIHelper::setParent(parent, e->transform(), false);
            auto* rt = engine::ui::RectTransform::of(e);
            rt->set(modelRect->anchorMin(), modelRect->anchorMax(), modelRect->pivot(), {0, 0}, modelRect->sizeDelta());
            dot = e->addComponent<engine::ui::Image>();
            dot->setSprite(model->spriteName());
            dot->setColor(model->color());
        }
        engine::Vector3 p = dot->transform()->localPosition();
        dot->transform()->setLocalPosition({step * static_cast<float>(i + 1) - width / 2.f, 0.f, p.z});
        points.emplace_back(dot);
    }
}

void UIPageNavigation::setActivePoint(int pointIndex) {
    const bool valid = pointIndex >= 0 && pointIndex < static_cast<int>(points.size());
    Console::assertion(valid, "Invalid point index {0}", pointIndex);
    // Turning all dots off first avoids having to remember which one was lit.
    for (auto& p : points)
        if (p) p->setColor(offColor);
    if (valid)
        if (auto* p = points[static_cast<size_t>(pointIndex)].get()) p->setColor(onColor);
}

}  // namespace TLib
