/*
 * Arranges the active children of layout groups in rows, columns or grids. Groups enter one shared
 * list when constructed and leave it when destroyed. runLayoutPass takes the enabled ones, parents
 * first, and rebuilds those that are dirty or whose signature differs from the one stored at their
 * last rebuild; then it syncs the root canvases. rebuild calls the subclass's arrange, which works
 * out sizes and offsets and writes them to the children through place.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
bool g_arranging = false;

// Every group alive, in no order: the layout pass reads this instead of
// walking the world for its groups each frame.
std::vector<LayoutGroup*>& allGroups() {
    static auto* list = new std::vector<LayoutGroup*>;
    return *list;
}

void syncCanvases() {
    for (Canvas* c : Canvas::activeRootCanvases())
        if (auto* rt = c->entity()->transformAs<RectTransform>()) rt->syncTree();
}
}  // namespace

LayoutGroup::LayoutGroup() {
    m_listed = allGroups().size();
    allGroups().push_back(this);
}

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), m_padding(other.m_padding), m_alignment(other.m_alignment) {
    // The index belongs to the slot, not to the settings: a copied one would make two groups claim
    // the same place in the list. The dirty flag and signature keep their initial values too.
    m_listed = allGroups().size();
    allGroups().push_back(this);
}

LayoutGroup::~LayoutGroup() {
    auto& list = allGroups();
    if (m_listed < list.size() && list[m_listed] == this) {
        // Removes in constant time by moving the last group into the gap and correcting its index:
        // from A, B, C, removing A leaves C, B with C at 0. For the last group itself this is a
        // harmless self-assignment before the pop.
        list[m_listed] = list.back();
        list[m_listed]->m_listed = m_listed;
        list.pop_back();
    }
}

std::vector<LayoutGroup*> LayoutGroup::activeGroups() {
    std::vector<LayoutGroup*> out;
    for (LayoutGroup* g : allGroups())
        if (g->isActiveAndEnabled()) out.push_back(g);
    // Removal shuffles the list, so the parents-first order has to be restored here.
    if (!out.empty()) World::instance().sortInWalkOrder(out);
    return out;
}

std::vector<Entity*> LayoutGroup::layoutChildren() const {
    std::vector<Entity*> out;
    for (auto& c : entity()->children())
        if (!c->isDestroyed() && c->activeSelf()) out.push_back(c.get());
    return out;
}

// Hashes the group's own size and its active children's identities and size deltas, in order, so a
// reordering shows as well. Child positions are left out: moving a child does not by itself cause
// a rebuild.
size_t LayoutGroup::signature() const {
    size_t h = 1469598103934665603ull;
    auto mix = [&](size_t v) { h = (h ^ v) * 1099511628211ull; };
    auto* self = entity()->transformAs<RectTransform>();
    if (self) {
        Rect r = self->rect();
        mix(std::hash<float>{}(r.width));
        mix(std::hash<float>{}(r.height));
    }
    for (Entity* c : layoutChildren()) {
        mix(reinterpret_cast<size_t>(c));
        if (auto* rt = c->transformAs<RectTransform>()) {
            mix(std::hash<float>{}(rt->sizeDelta().x));
            mix(std::hash<float>{}(rt->sizeDelta().y));
        }
    }
    return h;
}

Vector2 LayoutGroup::alignmentFraction() const {
    // Relies on the anchor values running in rows of three from the top left: value 5 gives (2 *
    // 0.5, 1 - 0.5) = (1, 0.5), the right edge at half height.
    int a = static_cast<int>(m_alignment);
    return {(a % 3) * 0.5f, 1.f - (a / 3) * 0.5f};
}

void LayoutGroup::place(Entity* child, float x, float y, Vector2 size) const {
    auto* rt = RectTransform::of(child);
    Vector2 pv = rt->pivot();
    // Anchored to the parent's top-left corner: x right, y down.
    rt->set({0, 1}, {0, 1}, pv, {x + size.x * pv.x, -y - size.y * (1 - pv.y)}, size);
}

void LayoutGroup::rebuild() {
    bool was = g_arranging;
    g_arranging = true;
    RectTransform::of(entity());
    arrange();
    g_arranging = was;
    m_dirty = false;
    // Taken after arranging, since place changes the size deltas that go into it; an earlier value
    // would make the next pass rebuild for nothing.
    m_signature = signature();
}

void LayoutGroup::runLayoutPass() {
    // Parents before children, so nested groups see their final size.
    std::vector<LayoutGroup*> groups = activeGroups();
    for (LayoutGroup* g : groups) {
        if (!g->isActiveAndEnabled()) continue;
        // Compared only when the loop reaches the group, so a resize by a parent rebuilt just
        // before is noticed in the same pass.
        if (g->m_dirty || g->signature() != g->m_signature) g->rebuild();
    }
    syncCanvases();
}

void LayoutGroup::forceRebuildImmediate(Entity* root) {
    if (!root) return;
    // Rebuilds enabled groups without asking for a dirty flag or a changed signature.
    for (LayoutGroup* g : root->getComponentsInChildren<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->rebuild();
}

// Measures the children along the main axis, then places them from a running cursor. With an inner
// width of 300, two children 80 wide and spacing 20, the total is 180; forced expansion adds (300
// - 180) / 2 = 60 to each, so they become 140 wide and start at 0 and 160.
void HorizontalOrVerticalLayoutGroup::arrangeAlong(bool horizontal) {
    auto kids = layoutChildren();
    auto* self = entity()->transformAs<RectTransform>();
    Rect r = self->rect();
    float innerW = r.width - m_padding.left - m_padding.right;
    float innerH = r.height - m_padding.top - m_padding.bottom;
    float innerMain = horizontal ? innerW : innerH;
    float innerCross = horizontal ? innerH : innerW;
    std::vector<Vector2> sizes;
    float total = 0;
    for (Entity* c : kids) {
        // The rectangle is read because the size delta of a child with stretched anchors is not
        // its size. place pins both anchors to one corner, after which the two agree.
        Vector2 s = RectTransform::of(c)->rect().size();
        if (m_controlCross) (horizontal ? s.y : s.x) = innerCross;
        sizes.push_back(s);
        total += horizontal ? s.x : s.y;
    }
    if (!kids.empty()) total += m_spacing * static_cast<float>(kids.size() - 1);
    float extra = 0;
    // Expansion only grows children; when they already overflow, their sizes stay.
    if (m_forceExpand && !kids.empty() && total < innerMain) {
        extra = (innerMain - total) / static_cast<float>(kids.size());
        total = innerMain;
    }
    Vector2 af = alignmentFraction();
    float mainFrac = horizontal ? af.x : 1.f - af.y;  // from the top for columns
    // Negative when the children overflow and are not aligned to the start: inner size 100, total
    // 160 and centring give -30, sharing the overflow between both ends.
    float cursor = (innerMain - total) * mainFrac;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = sizes[i];
        (horizontal ? s.x : s.y) += extra;
        float cross = horizontal ? s.y : s.x;
        float crossFrac = horizontal ? 1.f - af.y : af.x;
        float crossPos = (innerCross - cross) * crossFrac;
        if (horizontal) place(kids[i], m_padding.left + cursor, m_padding.top + crossPos, s);
        else place(kids[i], m_padding.left + crossPos, m_padding.top + cursor, s);
        cursor += (horizontal ? s.x : s.y) + m_spacing;
    }
}

// Tries the row counts in turn. Five 100 x 100 cells without spacing in 240 x 200: one row allows
// a scale of 0.48, two rows of three min(2.4 / 3, 1) = 0.8, three rows of two 0.67, so the result
// is 3 columns, 2 rows, 0.8.
GridLayoutGroup::Fit GridLayoutGroup::fit(int n) const {
    Fit out;
    if (n <= 0 || m_cellSize.x <= 0 || m_cellSize.y <= 0) return out;
    Rect r = entity()->transformAs<RectTransform>()->rect();
    const float w = r.width - m_padding.left - m_padding.right;
    const float h = r.height - m_padding.top - m_padding.bottom;
    // For each row count, the scale at which that many rows of ceil(n / rows)
    // cells fit; the largest wins, the fewest rows on a tie.
    const float kx = m_spacing.x / m_cellSize.x, ky = m_spacing.y / m_cellSize.y;
    out.scale = -1;
    for (int rows = 1; rows <= n; ++rows) {
        const int cols = (n + rows - 1) / rows;
        const float sx = w / (m_cellSize.x * (static_cast<float>(cols) + static_cast<float>(cols - 1) * kx));
        const float sy = h / (m_cellSize.y * (static_cast<float>(rows) + static_cast<float>(rows - 1) * ky));
        const float scale = std::min({1.f, sx, sy});
        // The rows are counted again from the columns: five children tried in 4 rows need 2
        // columns, and those fill only 3 rows.
        if (scale > out.scale) out = {cols, (n + cols - 1) / cols, scale};
        if (cols == 1) break;
    }
    out.scale = std::max(out.scale, 0.f);
    return out;
}

std::pair<int, int> GridLayoutGroup::gridShape(int n) const {
    if (n <= 0) return {0, 0};
    if (m_shrinkToFit) {
        const Fit f = fit(n);
        return {f.cols, f.rows};
    }
    int cols, rows;
    if (m_constraint == Constraint::FixedColumnCount) {
        // Capped at n, so alignment works with the columns really occupied: a count of 4 with 2
        // children gives 2 columns and 1 row.
        cols = std::min(m_constraintCount, n);
        rows = (n + m_constraintCount - 1) / m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        rows = std::min(m_constraintCount, n);
        cols = (n + m_constraintCount - 1) / m_constraintCount;
    } else {
        Rect r = entity()->transformAs<RectTransform>()->rect();
        float w = r.width - m_padding.left - m_padding.right;
        // One spacing is added to the width because there is one gap fewer than cells: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small term absorbs rounding
        // just below a whole number, and one column is kept even if none fits.
        cols = std::max(1, static_cast<int>(std::floor((w + m_spacing.x + 1e-3f) / (m_cellSize.x + m_spacing.x))));
        cols = std::min(cols, n);
        rows = (n + cols - 1) / cols;
    }
    return {cols, rows};
}

void GridLayoutGroup::arrange() {
    auto kids = layoutChildren();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    auto [cols, rows] = gridShape(n);
    Vector2 cell = m_cellSize, spacing = m_spacing;
    if (m_shrinkToFit) {
        const float scale = fit(n).scale;
        cell = cell * scale;
        spacing = spacing * scale;
    } else if (m_startAxis == Axis::Vertical && m_constraint == Constraint::Flexible) {
        // Filling columns first: as many rows as fit the height.
        Rect r = entity()->transformAs<RectTransform>()->rect();
        float h = r.height - m_padding.top - m_padding.bottom;
        // Replaces the shape from gridShape, which goes by the width. With height 250, cells 100
        // high, no spacing and 5 children this gives 2 rows and 3 columns.
        rows = std::clamp(static_cast<int>(std::floor((h + m_spacing.y + 1e-3f) / (m_cellSize.y + m_spacing.y))), 1, n);
        cols = (n + rows - 1) / rows;
    }
    if (m_shrinkToFit && m_startAxis == Axis::Vertical) rows = (n + cols - 1) / cols;
    Rect r = entity()->transformAs<RectTransform>()->rect();
    float usedW = cols * cell.x + (cols - 1) * spacing.x;
    float usedH = rows * cell.y + (rows - 1) * spacing.y;
    Vector2 af = alignmentFraction();
    float x0 = m_padding.left + (r.width - m_padding.left - m_padding.right - usedW) * af.x;
    // The fraction counts from the bottom and place counts from the top, hence 1 - af.y.
    float y0 = m_padding.top + (r.height - m_padding.top - m_padding.bottom - usedH) * (1.f - af.y);
    for (int i = 0; i < n; ++i) {
        // In 3 columns and 2 rows, child 4 lands in column 1, row 1 when rows fill first, and in
        // column 2, row 0 when columns do.
        int col = m_startAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = m_startAxis == Axis::Horizontal ? i / cols : i % rows;
        place(kids[i], x0 + col * (cell.x + spacing.x), y0 + row * (cell.y + spacing.y), cell);
    }
}

}  // namespace engine::ui
