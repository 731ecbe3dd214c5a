#pragma once
// The angler holder and its model. The model, instantiated from the equipped
// Character row's resource, carries the rod tip's body (what the hook's link
// and the line hang from) and the angler's skeleton, whose "casting" event
// releases the cast.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Skeleton.h"
#include "framework/core/base/DisposableBehaviour.h"

class CharacterModel : public TLib::DisposableBehaviour {
public:
    using TLib::DisposableBehaviour::Dispose;
    using Callback = std::function<void()>;

    engine::Ref<engine::physics::Rigidbody> m_rodEndRigidbody;
    engine::Ref<engine::Skeleton> m_skeleton;
    // The rod drawn from the hand to the tip; optional.
    engine::Ref<engine::LineRenderer> m_rod;
    std::string m_rodHandBone = "hand";
    std::string m_rodTipBone = "rod_tip";
    engine::Color m_color = engine::Color::white();
    Callback m_castingCallback;

    void awake() override;
    void lateUpdate() override;
    void initialize();
    void setAni(const std::string& name);
    std::string animationName() const;
    // Keeps the rod tip's body on the skeleton's tip bone.
    void followRodTip();

protected:
    void Dispose(bool disposing) override;

private:
    void skeletonEventHandler(const std::string& eventName);
    void skeletonCompleteHandler(const std::string& animation);
    uint64_t m_eventSub = 0, m_completeSub = 0;
    bool m_castingEventSeen = false;
};

class Character : public engine::Component {
public:
    void initialize(int tableId) { setCharacter(tableId); }
    // A costume the table does not know falls back to costume 1.
    void setCharacter(int tableId);
    void setAni(const std::string& name);
    std::string animationName() const;
    void setCastingCallback(CharacterModel::Callback callback);
    void show();
    void hide();

    CharacterModel* characterModel() const { return m_characterModel.get(); }
    engine::physics::Rigidbody* rodEndBody() const;
    // The rod tip's entity, or null without a model.
    engine::Entity* rodEndRigidbody() const;
    // The Character row of the current model, 0 without one.
    int characterId() const { return m_characterModel ? m_characterId : 0; }

private:
    engine::Ref<CharacterModel> m_characterModel;
    int m_characterId = 0;
};
