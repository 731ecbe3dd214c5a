// The pooled effects of the world: splashes, sparkles, marks, hearts and the
// tap hint, each returning itself to its pool.
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/keys/ePool.h"
#include "game/world/effect/CommonEffect.h"
#include "game/world/effect/Effects.h"

namespace {
// A mark that plays for `duration` seconds: its sprite and, optionally, a burst of particles.
void commonEffect(engine::TemplateBuilder& b, const char* name, const char* art, float duration, int burst,
                  engine::Color particleColor) {
    auto root = b.root(name);
    auto* effect = root.add<CommonEffect>();
    effect->m_duration = duration;
    auto body = root.child("Effect");
    auto* sprite = body.add<engine::SpriteRenderer>();
    sprite->setSprite(art);
    sprite->setSortingOrder(30);
    sprite->setLit(false);
    if (burst > 0) {
        auto* particles = body.add<engine::ParticleSystem>();
        particles->setBurstCount(burst);
        particles->setEmissionRate(0);
        particles->setLoop(false);
        particles->setDuration(duration);
        particles->setStartLifetime(duration * 0.8f);
        particles->setStartSpeed(1.8f);
        particles->setGravity(4.f);
        particles->setStartSize(0.12f);
        particles->setSpreadAngle(50);
        particles->setStartColor(particleColor);
        particles->setEndColor({particleColor.r, particleColor.g, particleColor.b, 0});
        particles->setSortingOrder(31);
    }
    effect->m_effect = body.entity();
}
}  // namespace

WM_TEMPLATE("Effect/ChestGetEffect", [](engine::TemplateBuilder& b) {
    commonEffect(b, ePool::ChestGetEffect, "effect_sparkle", 1.0f, 18, {1, 0.9f, 0.4f, 1});
});
WM_TEMPLATE("Effect/ExclamationEffect", [](engine::TemplateBuilder& b) {
    commonEffect(b, ePool::ExclamationEffect, "effect_exclamation", 0.9f, 0, {});
});
WM_TEMPLATE("Effect/QuestionEffect",
            [](engine::TemplateBuilder& b) { commonEffect(b, ePool::QuestionEffect, "effect_question", 0.9f, 0, {}); });
WM_TEMPLATE("Effect/FeedEffect", [](engine::TemplateBuilder& b) {
    commonEffect(b, ePool::FeedEffect, "effect_feed", 1.2f, 10, {1, 0.75f, 0.5f, 1});
});

WM_TEMPLATE("Effect/HeartCollectEffect", [](engine::TemplateBuilder& b) {
    auto root = b.root(ePool::HeartCollectEffect);
    auto* heart = root.add<HeartCollectEffect>();
    auto body = root.child("Heart");
    auto* sprite = body.add<engine::SpriteRenderer>();
    sprite->setSprite("effect_heart");
    sprite->setSortingOrder(30);
    sprite->setLit(false);
    heart->m_sprite = sprite;
});

WM_TEMPLATE("Effect/UIFishInfoEffect", [](engine::TemplateBuilder& b) {
    auto root = b.root(ePool::UIFishInfoEffect);
    auto* info = root.add<UIFishInfoEffect>();
    auto mark = root.child("Mark");
    info->m_effect = mark->transform();
    auto label = mark.child("Text").rect({0.5f, 0.5f}, {160, 60});
    info->m_text = label.add<engine::ui::Text>();
});

WM_TEMPLATE("UI/Effect/TapEffect", [](engine::TemplateBuilder& b) {
    auto root = b.root(ePool::TapEffect).rect({0.5f, 0.5f}, {120, 120});
    auto* effect = root.add<UICommonEffect>();
    // Back to its pool after a moment of game time: nothing else puts it back, and a hand left where the
    // first tutorial tap was stayed over the sea for the rest of the game.
    effect->m_duration = 0.8f;
    auto hand = root.child("Hand").rect({0.5f, 0.5f}, {120, 120});
    hand.add<engine::ui::Image>()->setSprite("effect_tap");
    effect->m_effect = hand.entity();
});
