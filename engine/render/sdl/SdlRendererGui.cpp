// The immediate-mode layer of the frame (engine/ui/Gui.h): drawn last, over
// the world and the canvases, in screen pixels scaled to the output.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SpriteLibrary.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Gui.h"

namespace engine::sdl {

// Walks the commands in list order, background before text, so a later command covers an earlier
// one where they overlap. Each label narrows the clip to its own rectangle and puts the old one
// back afterwards, so the next command's background is not cut by it.
void SdlRenderer::drawGui() {
    const auto& commands = ui::Gui::commands();
    if (commands.empty()) return;
    const Clip outer = m_clip;
    for (const ui::GuiCommand& c : commands) {
        const float x0 = c.rect.x * m_sx, y0 = c.rect.y * m_sy;
        const float x1 = (c.rect.x + c.rect.width) * m_sx, y1 = (c.rect.y + c.rect.height) * m_sy;
        if (x1 <= x0 || y1 <= y0) continue;
        if (!c.style.background.empty()) {
            TextureRef t = textureForArt(SpriteLibrary::instance().get(c.style.background));
            Color tint = c.style.backgroundColor;
            // A held control is darkened to 80% of its tint; the alpha is left alone, so it does
            // not turn more see-through.
            if (c.held) tint = {tint.r * 0.8f, tint.g * 0.8f, tint.b * 0.8f, tint.a};
            if (t.texture || t.surface) {
                // Nine patches where the art has borders (corners keep their pixels), else one stretched quad.
                const float l = t.border[0], b = t.border[1], r = t.border[2], tp = t.border[3];
                // Borders wider than the rectangle are shrunk to fit: 20 + 20 pixels in a width of
                // 30 give kx 0.75, so each corner takes 15 and the middle column is empty. The
                // small floor keeps art without borders from dividing by zero.
                const float kx = std::min(1.f, (x1 - x0) / std::max(1e-3f, l + r));
                const float ky = std::min(1.f, (y1 - y0) / std::max(1e-3f, b + tp));
                const float xs[4] = {x0, x0 + l * kx, x1 - r * kx, x1};
                const float ys[4] = {y0, y0 + tp * ky, y1 - b * ky, y1};  // top to bottom
                const float us[4] = {0, t.w > 0 ? l / t.w : 0, t.w > 0 ? 1 - r / t.w : 1, 1};
                const float vs[4] = {0, t.h > 0 ? tp / t.h : 0, t.h > 0 ? 1 - b / t.h : 1, 1};
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        // Without borders the outer slices have no size and drop out here, which
                        // leaves the middle one to cover the whole rectangle with the whole
                        // picture.
                        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                        const Vector2 p[4] = {{xs[i], ys[j + 1]}, {xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}};
                        quad(t, p, us[i], vs[j], us[i + 1], vs[j + 1], tint);
                    }
            }
        }
        if (c.text.empty()) continue;
        auto& fonts = FontLibrary::instance();
        const auto& chain = fonts.chain(c.style.font);
        if (chain.empty()) continue;
        const int px = std::max(1, static_cast<int>(std::lround(c.style.fontSize * m_sy)));
        struct Run {
            const TextCache::Entry* entry;
            int face;
        };
        std::vector<Run> runs;
        float width = 0;
        // The runs are fetched and measured before the first is drawn, because centring and right
        // alignment need the total width.
        for (auto& fr : fonts.split(c.style.font, ui::decodeUtf8(c.text))) {
            const TextCache::Entry& e = m_text.get(fr.face, px, fr.text, m_frame);
            if (!e.texture && !e.surface) continue;
            runs.push_back({&e, fr.face});
            width += static_cast<float>(e.width);
        }
        const float height = static_cast<float>(fonts.lineSkip(chain.front(), px));
        // The alignment counts row by row through a grid of three: 5 gives row 1 and column 2, so
        // middle right.
        const int row = static_cast<int>(c.style.alignment) / 3, col = static_cast<int>(c.style.alignment) % 3;
        float x = col == 0 ? x0 : col == 1 ? (x0 + x1 - width) * 0.5f : x1 - width;
        const float top = row == 0 ? y0 : row == 1 ? (y0 + y1 - height) * 0.5f : y1 - height;
        const float baseline = top + static_cast<float>(fonts.ascent(chain.front(), px));
        // A label keeps to its rectangle, as a tool's text should.
        applyClip({true, std::max(x0, outer.active ? outer.x0 : x0), std::max(y0, outer.active ? outer.y0 : y0),
                   std::min(x1, outer.active ? outer.x1 : x1), std::min(y1, outer.active ? outer.y1 : y1)});
        for (const Run& run : runs) {
            TextureRef t;
            t.texture = run.entry->texture;
            t.surface = run.entry->surface;
            t.id = run.entry->id;
            const float w = static_cast<float>(run.entry->width), h = static_cast<float>(run.entry->height);
            // Runs of different faces share the first face's baseline: each top is set back by the
            // run's own ascent.
            const float runTop = baseline - static_cast<float>(fonts.ascent(run.face, px));
            const Vector2 p[4] = {{x, runTop + h}, {x, runTop}, {x + w, runTop}, {x + w, runTop + h}};
            Color col = c.style.textColor;
            // A bitmap face keeps its own colours, so white goes in and the style's text colour
            // lends it just its alpha.
            quad(t, p, 0, 0, 1, 1, fonts.isBitmap(run.face) ? Color{1, 1, 1, col.a} : col);
            x += w;
        }
        applyClip(outer);
    }
}

}  // namespace engine::sdl
