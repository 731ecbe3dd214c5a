/*
 * Plays background music and sound effects through two pools of speakers, found again later by the
 * file path each last played. initializePool() builds the speakers; play() picks one and
 * setSpeaker() starts the sound on it. Music uses the first live speaker and replaces what plays
 * there after a fade, while effects take a free speaker or are dropped. Per-kind flags for paused
 * and active are applied to the running speakers and read again by setSpeaker(), so later sounds
 * follow them. A playlist is a routine that watches the music speaker and starts the next entry
 * when a clip ends.
 */
#include "framework/core/sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/core/console/Console.h"
#include "framework/core/sound/Speaker.h"

namespace TLib {

namespace {

// Leaves out speakers that are gone or have no source, so callers may use sound without a check;
// pool order is kept.
std::vector<Speaker*> live(const std::vector<engine::Ref<Speaker>>& pool) {
    std::vector<Speaker*> out;
    for (auto& r : pool)
        if (Speaker* s = r.get(); s && s->sound) out.push_back(s);
    return out;
}

// The first speaker with the path that still sounds (playing or paused),
// else the first with the path at all.
Speaker* findSpeaker(const std::vector<engine::Ref<Speaker>>& pool, const std::string& filepath) {
    // A path stays on its speaker after the sound ends, so an earlier speaker may hold it idle:
    // with speaker 0 ended and speaker 3 playing the same path, 3 is returned.
    Speaker* first = nullptr;
    for (Speaker* s : live(pool)) {
        if (s->filepath != filepath) continue;
        if (s->sound->isPlaying() || s->sound->isPaused()) return s;
        if (!first) first = s;
    }
    return first;
}

void fadeOutAndStop(engine::AudioSource* src, float fadeOut) {
    engine::tween::volume(src, 0.f, fadeOut)->setUnscaled()->onComplete([src] { src->stop(); });
}

}  // namespace

SoundManagerCore::SoundManagerCore() = default;
SoundManagerCore::~SoundManagerCore() = default;

void SoundManagerCore::initialize() {
    // The holders are read while the speakers are made, so setHolders() has to come first; called
    // later it does not move existing speakers.
    Console::assertion(static_cast<bool>(m_bgmHolder));
    Console::assertion(static_cast<bool>(m_seHolder));
    initializePool(MAX_BGM_POOL_SIZE, SoundType::Bgm);
    initializePool(MAX_SE_POOL_SIZE, SoundType::SE);
}

void SoundManagerCore::setHolders(engine::Transform* bgmHolder, engine::Transform* seHolder) {
    m_bgmHolder = bgmHolder;
    m_seHolder = seHolder;
}

void SoundManagerCore::play(const std::string& filepath, SoundType type, float prevFadeOut, float curFadeIn, bool loop,
                            int sameCount) {
    play(true, filepath, type, prevFadeOut, curFadeIn, loop, sameCount);
}

void SoundManagerCore::stop(const std::string& filepath, float curFadeOut) {
    Speaker* s = findSpeaker(m_bgmPool, filepath);
    if (!s) s = findSpeaker(m_sePool, filepath);
    if (!s) return;
    fadeOutAndStop(s->sound, curFadeOut);
}

void SoundManagerCore::stop(SoundType type, float curFadeOut) {
    if (type == SoundType::SE) {
        // Effects stop at once; the fade time counts for music only.
        for (Speaker* s : live(m_sePool)) s->sound->stop();
    } else if (type == SoundType::Bgm) {
        for (Speaker* s : live(m_bgmPool)) fadeOutAndStop(s->sound, curFadeOut);
    }
}

bool SoundManagerCore::isPlaying(const std::string& filepath, SoundType type) {
    const auto* pool = poolOf(type);
    if (!pool) return false;
    for (Speaker* s : live(*pool))
        if (s->filepath == filepath && s->sound->isPlaying()) return true;
    return false;
}

void SoundManagerCore::pause(const std::string& filepath) {
    Speaker* s = findSpeaker(m_bgmPool, filepath);
    if (!s) s = findSpeaker(m_sePool, filepath);
    if (s) s->sound->pause();
}

void SoundManagerCore::pause(SoundType type) {
    auto* pool = poolOf(type);
    if (!pool) return;
    // Remembered so that setSpeaker() pauses sounds started from now until resume() clears it.
    pausedFlag(type) = true;
    for (Speaker* s : live(*pool)) s->sound->pause();
}

void SoundManagerCore::resume(SoundType type) {
    auto* pool = poolOf(type);
    if (!pool) return;
    pausedFlag(type) = false;
    for (Speaker* s : live(*pool)) s->sound->resume();
}

void SoundManagerCore::pauseAll() {
    pause(SoundType::Bgm);
    pause(SoundType::SE);
}

void SoundManagerCore::resumeAll() {
    resume(SoundType::Bgm);
    resume(SoundType::SE);
}

void SoundManagerCore::setActiveBgm(bool active) { setActive(SoundType::Bgm, active); }
void SoundManagerCore::setActiveSE(bool active) { setActive(SoundType::SE, active); }
void SoundManagerCore::setActiveAll(bool active) {
    setActiveBgm(active);
    setActiveSE(active);
}

void SoundManagerCore::setVolume(SoundType type, float volume, float fadeTime) {
    auto* pool = poolOf(type);
    if (!pool) return;
    (type == SoundType::Bgm ? m_bgmVolume : m_seVolume) = volume;
    for (Speaker* s : live(*pool))
        if (s->sound) engine::tween::volume(s->sound, volume, fadeTime);
}

void SoundManagerCore::playBgmList(const std::vector<std::string>& args) {
    m_bgmList.clear();
    m_bgmListIndex = 0;
    // An empty list ends the playlist without touching the current music: a routine still running
    // finds no entries and only waits.
    if (args.empty()) return;
    m_bgmList = args;
    engine::Component* host = soundHost();
    if (m_coroutineCheckBgmList.valid()) host->stopRoutine(m_coroutineCheckBgmList);
    // Not looped, as a looping clip would not come to the end the routine waits for.
    play(false, m_bgmList.front(), SoundType::Bgm, 0, 0, false, 3);
    m_coroutineCheckBgmList = host->startRoutine(coCheckBgmList());
}

void SoundManagerCore::initializePool(int size, SoundType type) {
    if (type != SoundType::Bgm && type != SoundType::SE) return;
    bool bgm = type == SoundType::Bgm;
    engine::Transform* holder = (bgm ? m_bgmHolder : m_seHolder).get();
    auto& pool = bgm ? m_bgmPool : m_sePool;
    for (int i = 0; i < size; ++i) {
        // Without a holder the speakers go under the manager, which outlives
        // scene loads (at a scene root they would go with the next load).
        engine::Entity* parent = holder ? holder->entity() : soundHost()->entity();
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

void SoundManagerCore::play(bool forceStopBgmList, const std::string& filepath, SoundType type, float prevFadeOut,
                            float curFadeIn, bool loop, int sameCount) {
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
        // A direct request ends the playlist, which would otherwise replace this music at its end;
        // the playlist's own calls pass false.
        if (forceStopBgmList && m_coroutineCheckBgmList.valid()) soundHost()->stopRoutine(m_coroutineCheckBgmList);
        auto speakers = live(m_bgmPool);
        if (speakers.empty()) return;
        Speaker* speaker = speakers.front();
        engine::AudioSource* src = speaker->sound;
        if (src->clip() && src->isPlaying()) {
            // This also drops an earlier request still waiting for its fade-out, so the last one
            // asked for is played.
            engine::tween::Tweens::kill(src);
            engine::Ref<Speaker> ref(speaker);
            // The handle to the host says whether this core still exists.
            engine::Ref<engine::Component> self(soundHost());
            SoundManagerCore* core = this;
            engine::tween::volume(src, 0.f, prevFadeOut)
                ->setUnscaled()
                ->onComplete([self, core, ref, filepath, package, curFadeIn, loop] {
                    if (self && ref) core->setSpeaker(SoundType::Bgm, filepath, ref.get(), package, curFadeIn, loop);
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
        // A null clip is the mark of a free speaker; the first one found takes the sound and ends
        // the search, so speakers after it are not counted as same.
        if (!src->clip()) {
            setSpeaker(SoundType::SE, filepath, speaker, package, curFadeIn, loop);
            return;
        }
        if (speaker->filepath == filepath) same.push_back(speaker);
        // With sameCount 2, the third busy speaker of this path makes 3 > 2 and the one furthest
        // into its clip is faded out. The search goes on: that speaker is free only once its fade
        // ends, and the new sound still needs a free one.
        if (static_cast<int>(same.size()) > sameCount) {
            Speaker* longest = nullptr;
            int64_t best = 0;
            // The >= lets a speaker still at sample 0 be chosen, and of equal positions the later
            // speaker wins.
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

// Puts a sound on a speaker, whatever it played before. While its kind is switched off the sound
// still runs, at volume 0, so setActive() can make it heard from where it has got to.
void SoundManagerCore::setSpeaker(SoundType type, const std::string& filepath, Speaker* speaker,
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
    // Started and then paused, so it holds the speaker and goes on when resume() is called for its
    // kind.
    if (pausedFlag(type)) src->pause();
}

engine::Routine SoundManagerCore::coCheckBgmList() {
    for (;;) {
        auto speakers = live(m_bgmPool);
        if (!speakers.empty()) {
            engine::AudioSource* src = speakers.front()->sound;
            auto clip = src->clip();
            // The end is told by position: a clip of 48000 samples is over at position 48000. One
            // paused midway does not advance the list, and a clip without samples never counts as
            // ended.
            if (clip && clip->samples() > 0 && src->timeSamples() >= clip->samples() && !m_bgmList.empty()) {
                // Wraps round: with 3 entries, index 2 is followed by (2 + 1) % 3 = 0.
                m_bgmListIndex = (m_bgmListIndex + 1) % static_cast<int>(m_bgmList.size());
                // Passes false, as true would stop the very routine this runs in.
                play(false, m_bgmList[static_cast<size_t>(m_bgmListIndex)], SoundType::Bgm, 0, 0, false, 3);
            }
        }
        co_await engine::nextFrame();
    }
}

std::vector<engine::Ref<Speaker>>* SoundManagerCore::poolOf(SoundType type) {
    if (type == SoundType::Bgm) return &m_bgmPool;
    if (type == SoundType::SE) return &m_sePool;
    return nullptr;
}

void SoundManagerCore::setActive(SoundType type, bool active) {
    auto* pool = poolOf(type);
    bool& flag = type == SoundType::Bgm ? m_isActiveBgm : m_isActiveSE;
    // Read before the flag changes: asking for on while already on leaves the running fades alone.
    const bool wasOn = flag;
    flag = active;
    if (!pool) return;
    for (Speaker* s : live(*pool)) {
        // The running fades end first (their pending stops and starts still
        // happen): switching off, none of them may turn the sound back up;
        // switching back on, the silent fades of sounds started while off
        // must not hold them at 0.
        if (!active || !wasOn) engine::tween::Tweens::kill(s->sound, true);
        s->sound->setVolume(active ? 1.f : 0.f);
    }
}

}  // namespace TLib
