#pragma once
// Layout groups arrange their active children: in a row, in a column or in
// a grid. They run in the layout phase when something marked them dirty
// (a child added, removed, switched, resized, or a setting changed).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    LayoutGroup();
    // A copy is a group of its own: same settings, laid out at its first pass.
    LayoutGroup(const LayoutGroup& other);
    ~LayoutGroup() override;

    void onEnable() override { setDirty(); }

    Padding padding() const { return m_padding; }
    void setPadding(Padding p) {
        m_padding = p;
        setDirty();
    }
    TextAnchor childAlignment() const { return m_alignment; }
    void setChildAlignment(TextAnchor a) {
        m_alignment = a;
        setDirty();
    }

    void setDirty() { m_dirty = true; }
    bool isDirty() const { return m_dirty; }
    // Arranges the children now.
    void rebuild();

    // The layout phase: every enabled group that is dirty or whose children changed.
    static void runLayoutPass();
    // The enabled groups on active entities of the loaded scenes, in the
    // order of the world's walk (parents before children).
    static std::vector<LayoutGroup*> activeGroups();
    // Rebuilds the groups at and below an entity at once.
    static void forceRebuildImmediate(Entity* root);

protected:
    virtual void arrange() = 0;
    std::vector<Entity*> layoutChildren() const;
    // Alignment fractions: 0 left/bottom, 0.5 centre, 1 right/top.
    Vector2 alignmentFraction() const;
    // Puts a child's rectangle with its top-left corner at (x, -y) from the
    // parent's top-left corner, with the given size.
    void place(Entity* child, float x, float y, Vector2 size) const;
    Padding m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;

private:
    size_t signature() const;
    bool m_dirty = true;
    size_t m_signature = 0;
    size_t m_listed = 0;  // index in the list of every group
};

// Children left to right (or in a column for the vertical group).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void setSpacing(float s) {
        m_spacing = s;
        setDirty();
    }
    // Size the children across the axis to the group's inner size.
    bool childControlCross() const { return m_controlCross; }
    void setChildControlCross(bool v) {
        m_controlCross = v;
        setDirty();
    }
    // Spread the children along the axis to fill the inner size.
    bool childForceExpand() const { return m_forceExpand; }
    void setChildForceExpand(bool v) {
        m_forceExpand = v;
        setDirty();
    }

protected:
    void arrangeAlong(bool horizontal);
    float m_spacing = 0;
    bool m_controlCross = false;
    bool m_forceExpand = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    void arrange() override { arrangeAlong(true); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    void arrange() override { arrangeAlong(false); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Axis { Horizontal, Vertical };

    Vector2 cellSize() const { return m_cellSize; }
    void setCellSize(Vector2 s) {
        m_cellSize = s;
        setDirty();
    }
    Vector2 spacing() const { return m_spacing; }
    void setSpacing(Vector2 s) {
        m_spacing = s;
        setDirty();
    }
    Axis startAxis() const { return m_startAxis; }
    void setStartAxis(Axis a) {
        m_startAxis = a;
        setDirty();
    }
    Constraint constraint() const { return m_constraint; }
    int constraintCount() const { return m_constraintCount; }
    void setConstraint(Constraint c, int count = 1) {
        m_constraint = c;
        m_constraintCount = count > 0 ? count : 1;
        setDirty();
    }
    // Cells (and the spacing with them) shrink, keeping their shape, until
    // every child fits inside the group's rectangle in as many columns and
    // rows as give the largest cells; never larger than the cell size. The
    // constraint is not used then.
    bool shrinkToFit() const { return m_shrinkToFit; }
    void setShrinkToFit(bool v) {
        m_shrinkToFit = v;
        setDirty();
    }
    // Columns and rows for n children with the current settings.
    std::pair<int, int> gridShape(int n) const;
    // The cell size the children get: the cell size, or what shrinking leaves of it.
    Vector2 fittedCellSize(int n) const { return m_cellSize * fit(n).scale; }

protected:
    void arrange() override;

private:
    struct Fit {
        int cols = 0, rows = 0;
        float scale = 1;
    };
    Fit fit(int n) const;

    bool m_shrinkToFit = false;
    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing{};
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace engine::ui
