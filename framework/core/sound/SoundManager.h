#pragma once
// The library's audio player: one background-music speaker and twenty
// sound-effect speakers, a clip cache by resource path, and play, stop,
// pause and fades by path. Play and stop fades run on unscaled time, so they
// go on while game time is stopped.
//
// A paused speaker is busy: while a channel is paused (an advert is
// showing) a new sound takes a free speaker and starts paused with the rest.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "framework/core/sound/Speaker.h"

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

template <class T>
class SoundManager : public ComponentSingleton<T> {
public:
    static constexpr int MAX_BGM_POOL_SIZE = 1;
    static constexpr int MAX_SE_POOL_SIZE = 20;

    // Builds the speakers; once, before any play.
    virtual void initialize() {
        Console::assertion(static_cast<bool>(m_bgmHolder));
        Console::assertion(static_cast<bool>(m_seHolder));
        initializePool(MAX_BGM_POOL_SIZE, SoundType::Bgm);
        initializePool(MAX_SE_POOL_SIZE, SoundType::SE);
    }

    // The parents of the speakers (set where the manager is placed).
    void setHolders(engine::Transform* bgmHolder, engine::Transform* seHolder) {
        m_bgmHolder = bgmHolder;
        m_seHolder = seHolder;
    }

    void play(const std::string& filepath, SoundType type, float prevFadeOut = 0, float curFadeIn = 0,
              bool loop = false, int sameCount = 3) {
        play(true, filepath, type, prevFadeOut, curFadeIn, loop, sameCount);
    }

    // Fades out and stops the speaker (music first) playing that path.
    void stop(const std::string& filepath, float curFadeOut = 0) {
        Speaker* s = findSpeaker(m_bgmPool, filepath);
        if (!s) s = findSpeaker(m_sePool, filepath);
        if (!s) return;
        engine::AudioSource* src = s->sound;
        engine::tween::volume(src, 0.f, curFadeOut)->setUnscaled()->onComplete([src] { src->stop(); });
    }

    void stop(SoundType type, float curFadeOut = 0) {
        if (type == SoundType::SE) {
            for (Speaker* s : live(m_sePool)) s->sound->stop();
        } else if (type == SoundType::Bgm) {
            for (Speaker* s : live(m_bgmPool)) {
                engine::AudioSource* src = s->sound;
                engine::tween::volume(src, 0.f, curFadeOut)->setUnscaled()->onComplete([src] { src->stop(); });
            }
        }
    }

    // Whether a speaker of the channel is playing that path.
    bool isPlaying(const std::string& filepath, SoundType type) {
        const auto* pool = poolOf(type);
        if (!pool) return false;
        for (Speaker* s : live(*pool))
            if (s->filepath == filepath && s->sound->isPlaying()) return true;
        return false;
    }

    void pause(const std::string& filepath) {
        Speaker* s = findSpeaker(m_bgmPool, filepath);
        if (!s) s = findSpeaker(m_sePool, filepath);
        if (s) s->sound->pause();
    }
    void pause(SoundType type) {
        auto* pool = poolOf(type);
        if (!pool) return;
        pausedFlag(type) = true;
        for (Speaker* s : live(*pool)) s->sound->pause();
    }
    void resume(SoundType type) {
        auto* pool = poolOf(type);
        if (!pool) return;
        pausedFlag(type) = false;
        for (Speaker* s : live(*pool)) s->sound->resume();
    }
    void pauseAll() {
        pause(SoundType::Bgm);
        pause(SoundType::SE);
    }
    void resumeAll() {
        resume(SoundType::Bgm);
        resume(SoundType::SE);
    }

    void setActiveBgm(bool active) { setActive(SoundType::Bgm, active); }
    void setActiveSE(bool active) { setActive(SoundType::SE, active); }
    void setActiveAll(bool active) {
        setActiveBgm(active);
        setActiveSE(active);
    }

    // A fade on game time; a later play fades back to 1 regardless.
    void setVolume(SoundType type, float volume, float fadeTime = 0) {
        auto* pool = poolOf(type);
        if (!pool) return;
        (type == SoundType::Bgm ? m_bgmVolume : m_seVolume) = volume;
        for (Speaker* s : live(*pool))
            if (s->sound) engine::tween::volume(s->sound, volume, fadeTime);
    }

    // Plays the paths one after another, from the first, round and round.
    void playBgmList(const std::vector<std::string>& args) {
        m_bgmList.clear();
        m_bgmListIndex = 0;
        if (args.empty()) return;
        m_bgmList = args;
        if (m_coroutineCheckBgmList.valid()) this->stopRoutine(m_coroutineCheckBgmList);
        play(false, m_bgmList.front(), SoundType::Bgm, 0, 0, false, 3);
        m_coroutineCheckBgmList = this->startRoutine(coCheckBgmList());
    }

    const std::vector<engine::Ref<Speaker>>& bgmPool() const { return m_bgmPool; }
    const std::vector<engine::Ref<Speaker>>& sePool() const { return m_sePool; }
    bool isActiveBgm() const { return m_isActiveBgm; }
    bool isActiveSE() const { return m_isActiveSE; }
    size_t cachedClipCount() const { return m_soundPackages.size(); }

protected:
    void initializePool(int size, SoundType type) {
        if (type != SoundType::Bgm && type != SoundType::SE) return;
        bool bgm = type == SoundType::Bgm;
        engine::Transform* holder = (bgm ? m_bgmHolder : m_seHolder).get();
        auto& pool = bgm ? m_bgmPool : m_sePool;
        for (int i = 0; i < size; ++i) {
            // Without a holder the speakers go under the manager, which outlives
            // scene loads (at a scene root they would go with the next load).
            engine::Entity* parent = holder ? holder->entity() : this->entity();
            engine::Entity* e = parent->createChild(bgm ? "Bgm_Speaker" : "SE_Speaker");
            auto* src = e->addComponent<engine::AudioSource>();
            auto* speaker = e->addComponent<Speaker>();
            if (!speaker->sound) speaker->sound = src;
            src->setPlayOnAwake(false);
            src->setLoop(false);
            speaker->filepath.clear();
            pool.emplace_back(speaker);
        }
    }

    void play(bool forceStopBgmList, const std::string& filepath, SoundType type, float prevFadeOut, float curFadeIn,
              bool loop, int sameCount) {
        if (filepath.empty()) return;
        if (type != SoundType::Bgm && type != SoundType::SE) return;
        auto it = m_soundPackages.find(filepath);
        if (it == m_soundPackages.end()) {
            auto clip = engine::AudioClip::load(filepath);
            Console::assertion(clip != nullptr, "no sound clip {0}", filepath);
            it = m_soundPackages.emplace(filepath, std::make_shared<SoundPackage>(clip, type)).first;
        }
        std::shared_ptr<SoundPackage> package = it->second;

        if (type == SoundType::Bgm) {
            if (forceStopBgmList && m_coroutineCheckBgmList.valid()) this->stopRoutine(m_coroutineCheckBgmList);
            auto speakers = live(m_bgmPool);
            if (speakers.empty()) return;
            Speaker* speaker = speakers.front();
            engine::AudioSource* src = speaker->sound;
            if (src->clip() && src->isPlaying()) {
                engine::tween::Tweens::kill(src);
                engine::Ref<Speaker> ref(speaker);
                engine::Ref<SoundManager> self(this);
                engine::tween::volume(src, 0.f, prevFadeOut)
                    ->setUnscaled()
                    ->onComplete([self, ref, filepath, package, curFadeIn, loop] {
                        if (self && ref) self->setSpeaker(SoundType::Bgm, filepath, ref.get(), package, curFadeIn, loop);
                    });
            } else {
                setSpeaker(SoundType::Bgm, filepath, speaker, package, curFadeIn, loop);
            }
            return;
        }

        std::vector<Speaker*> same;
        for (Speaker* speaker : live(m_sePool)) {
            engine::AudioSource* src = speaker->sound;
            // Ended or stopped: free again. A paused speaker stays busy.
            if (!src->isPlaying() && !src->isPaused()) src->setClip(nullptr);
            if (!src->clip()) {
                setSpeaker(SoundType::SE, filepath, speaker, package, curFadeIn, loop);
                return;
            }
            if (speaker->filepath == filepath) same.push_back(speaker);
            if (static_cast<int>(same.size()) > sameCount) {
                Speaker* longest = nullptr;
                int64_t best = 0;
                for (Speaker* s : same)
                    if (s->sound->timeSamples() >= best) {
                        best = s->sound->timeSamples();
                        longest = s;
                    }
                if (longest) {
                    engine::AudioSource* ls = longest->sound;
                    engine::tween::Tweens::kill(ls);
                    engine::tween::volume(ls, 0.f, prevFadeOut)->setUnscaled()->onComplete([ls] {
                        ls->stop();
                        ls->setClip(nullptr);
                    });
                    std::erase(same, longest);
                }
            }
        }
        // No free speaker: the sound is dropped.
    }

    void setSpeaker(SoundType type, const std::string& filepath, Speaker* speaker,
                    const std::shared_ptr<SoundPackage>& package, float curFadeIn, bool loop) {
        engine::AudioSource* src = speaker->sound;
        // A fade left over from the speaker's last sound must not act on this one.
        engine::tween::Tweens::kill(src);
        speaker->filepath = filepath;
        src->setClip(package->Clip());
        src->setLoop(loop);
        bool on = type == SoundType::Bgm ? m_isActiveBgm : m_isActiveSE;
        if (on) {
            engine::tween::volume(src, 1.f, curFadeIn)->setUnscaled();
        } else {
            src->setVolume(0.f);
            engine::tween::volume(src, 0.f, curFadeIn)->setUnscaled();
        }
        src->play();
        if (pausedFlag(type)) src->pause();
    }

    engine::Routine coCheckBgmList() {
        for (;;) {
            auto speakers = live(m_bgmPool);
            if (!speakers.empty()) {
                engine::AudioSource* src = speakers.front()->sound;
                auto clip = src->clip();
                if (clip && clip->samples() > 0 && src->timeSamples() >= clip->samples() && !m_bgmList.empty()) {
                    m_bgmListIndex = (m_bgmListIndex + 1) % static_cast<int>(m_bgmList.size());
                    play(false, m_bgmList[static_cast<size_t>(m_bgmListIndex)], SoundType::Bgm, 0, 0, false, 3);
                }
            }
            co_await engine::nextFrame();
        }
    }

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
    static std::vector<Speaker*> live(const std::vector<engine::Ref<Speaker>>& pool) {
        std::vector<Speaker*> out;
        for (auto& r : pool)
            if (Speaker* s = r.get(); s && s->sound) out.push_back(s);
        return out;
    }
    std::vector<engine::Ref<Speaker>>* poolOf(SoundType type) {
        if (type == SoundType::Bgm) return &m_bgmPool;
        if (type == SoundType::SE) return &m_sePool;
        return nullptr;
    }
    bool& pausedFlag(SoundType type) { return type == SoundType::Bgm ? m_bgmPaused : m_sePaused; }
    // The first speaker with the path that still sounds (playing or paused),
    // else the first with the path at all.
    static Speaker* findSpeaker(const std::vector<engine::Ref<Speaker>>& pool, const std::string& filepath) {
        Speaker* first = nullptr;
        for (Speaker* s : live(pool)) {
            if (s->filepath != filepath) continue;
            if (s->sound->isPlaying() || s->sound->isPaused()) return s;
            if (!first) first = s;
        }
        return first;
    }
    void setActive(SoundType type, bool active) {
        auto* pool = poolOf(type);
        (type == SoundType::Bgm ? m_isActiveBgm : m_isActiveSE) = active;
        if (!pool) return;
        for (Speaker* s : live(*pool)) {
            // Switching off ends the running fades first (their pending stops and
            // starts still happen), so none of them turns the sound back up.
            if (!active) engine::tween::Tweens::kill(s->sound, true);
            s->sound->setVolume(active ? 1.f : 0.f);
        }
    }

    bool m_bgmPaused = false;
    bool m_sePaused = false;
};

}  // namespace TLib
