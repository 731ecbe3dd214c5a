/*
 * Remembers the graphic's colour at start, then writes each alpha from the ping-pong helper into
 * it with the remembered red, green and blue.
 */
#include "framework/ui/UIPingPongAlpha.h"

#include "framework/core/motion/CoroutineHelper.h"

namespace TLib {

void UIPingPongAlpha::start() {
    if (auto* g = m_graphic.get()) m_color = g->color();
    CoroutineHelper::pingPongAlpha(this, m_pingPongTime, [self = engine::Ref<UIPingPongAlpha>(this)](float a, bool) {
        UIPingPongAlpha* p = self.get();
        if (!p) return;
        if (auto* g = p->m_graphic.get()) g->setColor({p->m_color.r, p->m_color.g, p->m_color.b, a});
    });
}

}  // namespace TLib
