#pragma once
// The library's audio player: one background-music speaker and twenty
// sound-effect speakers, a clip cache by resource path, and play, stop,
// pause and fades by path. Play and stop fades run on unscaled time, so they
// go on while game time is stopped.
//
// A paused speaker is busy: while a channel is paused (an advert is
// showing) a new sound takes a free speaker and starts paused with the rest.
//
// The work is done by SoundManagerCore (SoundManager.cpp), which knows nothing
// of the deriving class; SoundManager<T> only adds the singleton over T.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/sound/Speaker.h"  // the pools hand out speakers

namespace engine {
class AudioClip;
class Transform;
}  // namespace engine

namespace TLib {

enum class SoundType : int32_t { Bgm = 0, SE = 1 };

class SoundPackage {
public:
    SoundPackage(std::shared_ptr<engine::AudioClip> clip, SoundType type) : m_clip(std::move(clip)), m_type(type) {}
    const std::shared_ptr<engine::AudioClip>& Clip() const { return m_clip; }
    SoundType Type() const { return m_type; }

private:
    std::shared_ptr<engine::AudioClip> m_clip;
    SoundType m_type;
};

// The part of SoundManager<T> that does not depend on T.
class SoundManagerCore {
public:
    static constexpr int MAX_BGM_POOL_SIZE = 1;
    static constexpr int MAX_SE_POOL_SIZE = 20;

    SoundManagerCore();
    virtual ~SoundManagerCore();
    SoundManagerCore(const SoundManagerCore&) = delete;
    SoundManagerCore& operator=(const SoundManagerCore&) = delete;

    // Builds the speakers; once, before any play.
    virtual void initialize();

    // The parents of the speakers (set where the manager is placed).
    void setHolders(engine::Transform* bgmHolder, engine::Transform* seHolder);

    void play(const std::string& filepath, SoundType type, float prevFadeOut = 0, float curFadeIn = 0,
              bool loop = false, int sameCount = 3);

    // Fades out and stops the speaker (music first) playing that path.
    void stop(const std::string& filepath, float curFadeOut = 0);
    void stop(SoundType type, float curFadeOut = 0);

    // Whether a speaker of the channel is playing that path.
    bool isPlaying(const std::string& filepath, SoundType type);

    void pause(const std::string& filepath);
    void pause(SoundType type);
    void resume(SoundType type);
    void pauseAll();
    void resumeAll();

    // Switching a channel on or off ends the fades it has running (their
    // pending stops and starts still happen), then sets its volume at once.
    void setActiveBgm(bool active);
    void setActiveSE(bool active);
    void setActiveAll(bool active);

    // A fade on game time; a later play fades back to 1 regardless.
    void setVolume(SoundType type, float volume, float fadeTime = 0);

    // Plays the paths one after another, from the first, round and round.
    void playBgmList(const std::vector<std::string>& args);

    const std::vector<engine::Ref<Speaker>>& bgmPool() const { return m_bgmPool; }
    const std::vector<engine::Ref<Speaker>>& sePool() const { return m_sePool; }
    bool isActiveBgm() const { return m_isActiveBgm; }
    bool isActiveSE() const { return m_isActiveSE; }
    size_t cachedClipCount() const { return m_soundPackages.size(); }

protected:
    // The component the speakers and routines belong to: the manager itself.
    virtual engine::Component* soundHost() = 0;

    void initializePool(int size, SoundType type);
    void play(bool forceStopBgmList, const std::string& filepath, SoundType type, float prevFadeOut, float curFadeIn,
              bool loop, int sameCount);
    void setSpeaker(SoundType type, const std::string& filepath, Speaker* speaker,
                    const std::shared_ptr<SoundPackage>& package, float curFadeIn, bool loop);
    engine::Routine coCheckBgmList();

    std::map<std::string, std::shared_ptr<SoundPackage>> m_soundPackages;
    engine::Ref<engine::Transform> m_bgmHolder;
    engine::Ref<engine::Transform> m_seHolder;
    std::vector<engine::Ref<Speaker>> m_bgmPool;
    std::vector<engine::Ref<Speaker>> m_sePool;
    bool m_isActiveBgm = true;
    bool m_isActiveSE = true;
    float m_bgmVolume = 1.f;
    float m_seVolume = 1.f;
    float m_bgmMasterVolume = 1.f;
    float m_seMasterVolume = 1.f;
    engine::RoutineHandle m_coCheckRandomBgm;
    std::vector<std::string> m_bgmList;
    int m_bgmListIndex = 0;
    engine::RoutineHandle m_coroutineCheckBgmList;

private:
    std::vector<engine::Ref<Speaker>>* poolOf(SoundType type);
    bool& pausedFlag(SoundType type) { return type == SoundType::Bgm ? m_bgmPaused : m_sePaused; }
    void setActive(SoundType type, bool active);

    bool m_bgmPaused = false;
    bool m_sePaused = false;
};

template <class T>
class SoundManager : public ComponentSingleton<T>, public SoundManagerCore {
protected:
    engine::Component* soundHost() override { return this; }
};

}  // namespace TLib
