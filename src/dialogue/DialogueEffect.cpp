// The dialogue player's effects layer: background and cut-scene pictures,
// full-screen effects, the negative filter, sounds, shakes and sub images,
// with their fade and timer routines and their skip-mode forms.
#include <algorithm>

#include "core/QMCore.h"
#include "core/SoundManager.h"
#include "dialogue/DialogueLayerUtil.h"
#include "dialogue/DialogueUI.h"
#include "engine/audio/Audio.h"
#include "engine/fx/SpriteEffects.h"

using namespace dialogue_layer;

namespace {

// The authored picture name is appended straight to these folders, so the closing slash has to
// stay.
const std::string kBackgroundFolder = "Graphic/Image_Background/";
const std::string kCutSceneFolder = "Graphic/Image_Cutscene/";
// A complete picture path, not a folder: Blood steps carry no picture name of their own.
const std::string kBloodPicture = "Graphic/Image_Background/BloodEffect";
constexpr float kFlashSeconds = 0.1f;

using Graphics = std::vector<eng::Ref<eng::Graphic>>;

// Turns references of different graphic types into one list that FadeAlpha can drive. A null
// reference stays in the list as a null entry and is passed over at each write.
template <class... G> Graphics Drive(const eng::Ref<G>&... g) { return {eng::Ref<eng::Graphic>(g.get())...}; }

// Alpha from `from` to `to` over t seconds, colours kept; `end` runs once the
// target is reached. A fade of no time jumps there at once.
eng::Routine FadeAlpha(Graphics driven, float from, float to, float t, std::function<void()> end) {
    // Share of the fade already done, from 0 to 1. It grows by deltaTime / t, so the fade lasts t
    // seconds at any frame rate.
    float progress = 0;
    // Tests each reference again on every write, because the list is kept over many frames.
    // Writing color.a alone leaves a tint set by ScreenEffectIn or ScreenEffectOut in place.
    auto write = [&](float a) {
        for (auto& g : driven)
            if (g) g->color.a = a;
    };
    // Also keeps the division by t below away from zero.
    if (t <= 0) {
        write(to);
    } else {
        // Time is added before the write, so the first frame already moves. From 1 to 0 with t =
        // 0.5 and frames of 0.2 s, progress goes 0.4, 0.8, 1.2 and alpha 0.6, 0.2, 0; min() stops
        // the last step from overshooting to -0.2.
        while (progress < 1) {
            progress += eng::World::Current().time().deltaTime / t;
            write(from + (to - from) * std::min(progress, 1.0f));
            co_await eng::NextFrame();
        }
    }
    // On a timed fade the target alpha has been left in place for one frame wait before this runs,
    // so a callback that hides the object does not cut the fade short.
    if (end) end();
}

// Gives the tint for effect numbers 1 to 3 and keeps the alpha it was given, since alpha belongs
// to the fade. Any other number returns the colour unchanged.
eng::Color EffectColour(int number, eng::Color c) {
    switch (number) {
        case 1: return Rgb(c, 0, 0, 0);
        case 2: return Rgb(c, 1, 1, 1);
        case 3: return Rgb(c, 0.8f, 0.1f, 0);
        default: return c;
    }
}

// Restarts a tween set up in the scene with a new length. The duration is written before
// CreateTween so that the tween is built with it, and the old tween is rewound and killed first so
// that two never drive the same object.
void PlayAuthoredTween(eng::TweenAnimation* t, float duration, const char* what) {
    if (!t) {
        eng::log::Warn("dialogue shake: {} has no authored tween; skipped", what);
        return;
    }
    t->duration = duration;
    t->Rewind();
    t->Kill();
    t->CreateTween();
    t->Play();
}

// An empty path returns null without asking the audio system, and SoundPlay treats null as a
// missing clip.
ClipRef LoadClip(const std::string& path) {
    if (path.empty()) return nullptr;
    return eng::World::Current().GetSystem<eng::AudioSystem>().LoadClip(path);
}

}  // namespace

// ---- step timing ---------------------------------------------------------------------

eng::Routine DialogueUI::EffectStep(DialogueRun& run, const EffectDialogue& step, EActionType action) {
    (void)run;
    // Drops the picture a Blood step may have left, so that later fades and flashes show a plain
    // colour. It happens before the start delay.
    if (action == EActionType::ScreenEffect && uiScreenEffect) uiScreenEffect->SetSprite(std::shared_ptr<eng::Sprite>{});
    // Without startDelayCheck the action begins in the same frame, whatever the delay type says.
    if (step.startDelayCheck) {
        if (step.startDelayType == EStartDelayType::None) co_await eng::NextFrame();
        else if (step.startDelayType == EStartDelayType::WaitDelayTime) co_await eng::Seconds(step.startTime);
    }
    // Awaiting the first two does not mean waiting for their fades: most are started as separate
    // routines. A faded change from one cut scene to the next and a Flash do hold the step.
    switch (action) {
        case EActionType::DisplayImage: co_await DisplayImage(step); break;
        case EActionType::ScreenEffect: co_await ScreenEffect(step); break;
        case EActionType::SoundPlay: SoundPlay(step, false); break;
        case EActionType::Shake: Shake(step); break;
        case EActionType::SubImage: SubImage(step); break;
        default: break;
    }
    // The end delay counts from the moment the action returns. With a background fade of value2 =
    // 2 and endTime = 0.5, the next step starts while the fade still has about 1.5 s to run.
    switch (step.endDelayType) {
        case EEndDelayType::None: co_await eng::NextFrame(); break;
        case EEndDelayType::WaitReactionEnd: co_await eng::Seconds(step.endTime); break;
        case EEndDelayType::WaitInput:
            co_await eng::Seconds(step.endTime);
            // Cleared after the delay, so a tap made while waiting does not count as the answer.
            ClearInput();
            co_await WaitForTap();
            break;
        default: break;
    }
}

// ---- pictures ------------------------------------------------------------------------

eng::Routine DialogueUI::DisplayImage(const EffectDialogue& step) {
    // value1 is either a picture name or the word "End", which closes the picture.
    const bool end = step.value1 == "End";
    switch (step.detailType) {
        case EDetailType::Background:
            if (end) {
                // A faded close leaves the hiding to BackgroundFade, which does it once alpha has
                // reached 0.
                if (step.fadeCheck) StartRoutine(BackgroundFade(step.value2, 1));
                else Show(objBGCutScene, false);
            } else {
                // Full alpha has to be put back here, because an earlier faded close leaves both
                // graphics at alpha 0 and an unfaded picture would stay invisible.
                Paint(uiBackground, kWhite);
                Paint(objBGCutScene, kBlack);
                Show(objBGCutScene, true);
                if (uiBackground) uiBackground->SetSprite(kBackgroundFolder + step.value1);
                if (step.fadeCheck) StartRoutine(BackgroundFade(step.value2, 2));
            }
            break;
        case EDetailType::CutScene:
            // Five cases: faded close, plain close, faded change to a new picture, first faded
            // picture, and plain picture. cutSceneCheck tells the two faded openings apart.
            if (end && step.fadeCheck) {
                StartRoutine(CutSceneFade(step.value2, 1));
                cutSceneCheck = true;
            } else if (end) {
                Show(uiCutSceneFrame, false);
                Show(uiCutScene1, false);
            } else if (step.fadeCheck && cutSceneCheck) {
                Paint(uiCutSceneFrame, kWhite);
                Show(uiCutSceneFrame, true);
                Show(uiCutScene2, true);
                if (uiCutScene2) uiCutScene2->SetSprite(kCutSceneFolder + step.value1);
                StartRoutine(CutSceneFade(step.value2, 2));
                co_await eng::Seconds(step.value2);
                if (uiCutScene1) uiCutScene1->SetSprite(kCutSceneFolder + step.value1);
                // The first layer is shown with the new picture before the second goes away, so
                // there is no gap between them.
                Show(uiCutScene1, true);
                Show(uiCutScene2, false);
                // After a faded close the first layer and its mask are still at alpha 0; this
                // makes them opaque again.
                Paint(uiCutScene1, kWhite);
                Paint(maskCutScene1, kWhite);
            } else if (step.fadeCheck) {
                Show(uiCutSceneFrame, true);
                Show(uiCutScene1, true);
                if (uiCutScene1) uiCutScene1->SetSprite(kCutSceneFolder + step.value1);
                StartRoutine(CutSceneFade(step.value2, 2));
                // Set after the fade is started, because CutSceneFade drives the first layer only
                // while this flag is false.
                cutSceneCheck = true;
            } else {
                // No fade will write alpha here, so whatever an earlier fade left is replaced by
                // full white.
                Paint(maskCutScene1, kWhite);
                Paint(uiCutScene1, kWhite);
                Paint(uiCutSceneFrame, kWhite);
                Show(uiCutSceneFrame, true);
                Show(uiCutScene1, true);
                if (uiCutScene1) uiCutScene1->SetSprite(kCutSceneFolder + step.value1);
            }
            break;
        case EDetailType::Negative:
            if (uiBackground) {
                if (auto* negative = uiBackground->GetComponent<eng::SpriteNegative>()) negative->SetEnabled(true);
                // The timer is not awaited. It receives the background's object, and EffectTimer
                // uses that identity to know that it has to turn the negative off.
                StartRoutine(EffectTimer(eng::Ref<eng::Object>(&uiBackground->object()), step.value2));
            }
            break;
        default: break;
    }
}

// ---- screen effects ------------------------------------------------------------------

eng::Routine DialogueUI::ScreenEffect(const EffectDialogue& step) {
    switch (step.detailType) {
        case EDetailType::Blood:
            // White at full alpha shows the picture in its own colours, whatever tint or alpha the
            // last fade left.
            Paint(uiScreenEffect, kWhite);
            if (uiScreenEffect) {
                uiScreenEffect->SetSprite(kBloodPicture);
                uiScreenEffect->object().SetActive(true);
                StartRoutine(EffectTimer(eng::Ref<eng::Object>(&uiScreenEffect->object()), step.value2));
            }
            break;
        // The In forms uncover the screen: the colour goes from opaque to clear. The numbers 1, 2
        // and 3 are those of EffectColour: black, white, blood.
        case EDetailType::BlackIn: StartRoutine(ScreenEffectIn(step.value2, 1)); break;
        case EDetailType::WhiteIn: StartRoutine(ScreenEffectIn(step.value2, 2)); break;
        case EDetailType::BloodIn: StartRoutine(ScreenEffectIn(step.value2, 3)); break;
        case EDetailType::BlackOut:
        case EDetailType::WhiteOut:
        case EDetailType::BloodOut: {
            const int number = step.detailType == EDetailType::BlackOut ? 1 : step.detailType == EDetailType::WhiteOut ? 2 : 3;
            // Shown before the fade starts, and left shown afterwards: the colour covers the
            // screen until an In step or another hide removes it.
            Show(uiScreenEffect, true);
            StartRoutine(ScreenEffectOut(step.value2, number));
            break;
        }
        case EDetailType::Flash:
            Paint(uiScreenEffect, kWhite);
            Show(uiScreenEffect, true);
            // Unlike the fades, the flash holds the step until the layer is hidden again.
            co_await eng::Seconds(kFlashSeconds);
            Show(uiScreenEffect, false);
            break;
        default: break;
    }
}

// ---- sounds, shakes, sub images ------------------------------------------------------

void DialogueUI::SoundPlay(const EffectDialogue& step, bool skipping) {
    SoundManager* sound = QMCore::SOUND();
    if (!sound) return;
    // A mixer group that does not exist plays the sound on no group.
    auto* group = step.soundMixer.empty() ? nullptr
                                          : world().GetSystem<eng::AudioSystem>().FindGroup(step.soundMixer);
    // The name is passed on only when the group was found; otherwise it becomes empty and the
    // sound still plays.
    const std::string mixer = group ? step.soundMixer : std::string();
    if (!step.soundMixer.empty() && !group)
        eng::log::Warn("dialogue sound \"{}\": no mixer group \"{}\"", step.soundObject, step.soundMixer);
    switch (step.detailType) {
        case EDetailType::BSound:
        case EDetailType::ESound: {
            // In skip mode single effects are dropped, while music changes still happen, so the
            // right track is playing when normal play resumes.
            if (skipping && step.detailType == EDetailType::ESound) return;
            ClipRef clip = LoadClip(step.soundObject);
            // A cue without a clip plays nothing and records nothing.
            if (!clip) {
                eng::log::Warn("dialogue sound \"{}\" is missing; nothing plays", step.soundObject);
                return;
            }
            if (step.detailType == EDetailType::BSound) sound->PlayBGM(clip, mixer, step.soundVolume, step.loopType, true);
            else sound->PlaySoundEffect(clip, mixer, step.soundVolume, step.loopType);
            break;
        }
        // Skipping passes 0 in place of the authored value2, so no authored time is spent on it.
        case EDetailType::BgmOff: sound->StopBGM(true, skipping ? 0 : step.value2, true); break;
        default: break;
    }
}

// AllShake sets both flags, so it shakes three interface groups and the camera, each for value2
// seconds. The step does not wait for them, and a missing tween is logged without stopping the
// others.
void DialogueUI::Shake(const EffectDialogue& step) {
    const bool ui = step.detailType == EDetailType::UIShake || step.detailType == EDetailType::AllShake;
    const bool camera = step.detailType == EDetailType::CamShake || step.detailType == EDetailType::AllShake;
    if (ui) {
        PlayAuthoredTween(uiBack.get(), step.value2, "the background backdrop");
        PlayAuthoredTween(uiCutFrame.get(), step.value2, "the cut-scene frame");
        PlayAuthoredTween(uiCharacter.get(), step.value2, "the portrait group");
    }
    if (camera) {
        // cam was looked up by BeginRun at the start of the sequence.
        if (!cam) eng::log::Warn("dialogue shake: no object tagged MainCamera; skipped");
        else PlayAuthoredTween(cam->GetComponent<eng::TweenAnimation>(), step.value2, "the main camera");
    }
}

// Needs both the frame and the prefab; if either is missing it logs, returns null and records
// nothing, and the caller then stores an empty reference.
eng::Object* DialogueUI::MakeSubImage(const std::string& path, eng::Vec3 position) {
    eng::Object* frame = uiBgSubFrame.get();
    auto prefab = path.empty() ? nullptr : world().assets().LoadPrefab(path);
    if (!frame || !prefab) {
        eng::log::Warn("dialogue sub image \"{}\" is missing; skipped", path);
        return nullptr;
    }
    eng::Object* made = eng::Instantiate(*prefab, nullptr);
    if (!made) return nullptr;
    made->transform().SetParent(frame, true);
    made->transform().SetPosition(frame->transform().Position());
    // Written last, so the authored position stands, measured from the frame. The scale is
    // likewise set after parenting.
    made->transform().localPosition = position;
    made->transform().localScale = {1, 1, 1};
    subImages_.push_back(eng::Ref<eng::Object>(made));
    return made;
}

// New images join those already shown. subBack1 and subBack2 may be overwritten, but the older
// instances stay listed in subImages_ until a DeleteImage step or a full stop.
void DialogueUI::SubImage(const EffectDialogue& step) {
    switch (step.detailType) {
        case EDetailType::OneSubImage:
            Show(uiBgSubFrame, true);
            subBack1 = eng::Ref<eng::Object>(MakeSubImage(step.subImage1, step.subPosition1));
            break;
        case EDetailType::TwoSubImage:
            Show(uiBgSubFrame, true);
            subBack1 = eng::Ref<eng::Object>(MakeSubImage(step.subImage1, step.subPosition1));
            subBack2 = eng::Ref<eng::Object>(MakeSubImage(step.subImage2, step.subPosition2));
            break;
        case EDetailType::DeleteImage:
            DestroySubImages();
            Show(uiBgSubFrame, false);
            break;
        default: break;
    }
}

// Every instance made, not only the last two, so none shows again later.
void DialogueUI::DestroySubImages() {
    for (auto& o : subImages_)
        if (o) eng::Destroy(o.get());
    subImages_.clear();
    subBack1 = {};
    subBack2 = {};
}

// Removes dead entries before counting, so the call changes the list. Objects already marked for
// destruction are left out too: with three made and one being destroyed, the result is 2.
size_t DialogueUI::SubImageCount() {
    std::erase_if(subImages_, [](const eng::Ref<eng::Object>& o) { return !o || o->IsDestroying(); });
    return subImages_.size();
}

// ---- skip forms ----------------------------------------------------------------------

void DialogueUI::SkipEffect(const EffectDialogue& step, EActionType action) {
    const bool end = step.value1 == "End";
    switch (action) {
        case EActionType::DisplayImage:
            if (step.detailType == EDetailType::Background) {
                if (end) {
                    Show(objBGCutScene, false);
                } else {
                    Paint(uiBackground, kWhite);
                    Paint(objBGCutScene, kBlack);
                    Show(objBGCutScene, true);
                    if (uiBackground) uiBackground->SetSprite(kBackgroundFolder + step.value1);
                }
            } else if (step.detailType == EDetailType::CutScene) {
                if (end) {
                    Show(uiCutSceneFrame, false);
                    Show(uiCutScene1, false);
                } else {
                    // Goes straight to the first layer at full alpha; the second layer is needed
                    // only for crossfades.
                    Paint(uiCutScene1, kWhite);
                    Paint(uiCutSceneFrame, kWhite);
                    Paint(maskCutScene1, kWhite);
                    Show(uiCutSceneFrame, true);
                    Show(uiCutScene1, true);
                    if (uiCutScene1) uiCutScene1->SetSprite(kCutSceneFolder + step.value1);
                }
            }
            break;
        case EActionType::ScreenEffect:
            // Only the black pair has a skip form, and each writes the state its fade would end
            // in: clear and hidden, or opaque and shown.
            if (step.detailType == EDetailType::BlackIn) {
                Paint(uiScreenEffect, eng::Color{0, 0, 0, 0});
                Show(uiScreenEffect, false);
            } else if (step.detailType == EDetailType::BlackOut) {
                Show(uiScreenEffect, true);
                Paint(uiScreenEffect, kBlack);
            }
            break;
        case EActionType::SoundPlay:
            SoundPlay(step, true);
            break;
        case EActionType::SubImage:
            // New sub images are not made while skipping, but removal still has to happen for
            // those made before the skip began.
            if (step.detailType == EDetailType::DeleteImage) SubImage(step);
            break;
        default: break;
    }
}

// ---- fades and timers ----------------------------------------------------------------

eng::Routine DialogueUI::NarrationFade(float t, int number) {
    const bool in = number == 1;
    co_await FadeAlpha(Drive(fadeNarration, uiNarration), in ? 0.f : 1.f, in ? 1.f : 0.f, t, nullptr);
}

// Here number 1 fades out and hides, the reverse of NarrationFade; any other number fades in.
eng::Routine DialogueUI::BackgroundFade(float t, int number) {
    if (number == 1)
        co_await FadeAlpha(Drive(uiBackground, objBGCutScene), 1, 0, t, [this] { Show(objBGCutScene, false); });
    else
        co_await FadeAlpha(Drive(uiBackground, objBGCutScene), 0, 1, t, nullptr);
}

eng::Routine DialogueUI::CutSceneFade(float t, int number) {
    if (number == 1) {
        co_await FadeAlpha(Drive(uiCutScene1, uiCutSceneFrame, maskCutScene1), 1, 0, t, [this] {
            Show(uiCutSceneFrame, false);
            Show(uiCutScene1, false);
        });
    } else if (cutSceneCheck) {
        co_await FadeAlpha(Drive(uiCutScene2, maskCutScene2), 0, 1, t, nullptr);
    } else {
        co_await FadeAlpha(Drive(uiCutScene1, uiCutSceneFrame, maskCutScene1), 0, 1, t, nullptr);
    }
}

// An unknown number hides the layer at once, so the screen is not left covered.
eng::Routine DialogueUI::ScreenEffectIn(float t, int number) {
    if (number < 1 || number > 3) {
        Show(uiScreenEffect, false);
        co_return;
    }
    if (uiScreenEffect) uiScreenEffect->color = EffectColour(number, uiScreenEffect->color);
    co_await FadeAlpha(Drive(uiScreenEffect), 1, 0, t, [this] { Show(uiScreenEffect, false); });
}

// An unknown number changes nothing. The tint is set before the fade, which then touches alpha
// alone.
eng::Routine DialogueUI::ScreenEffectOut(float t, int number) {
    if (number < 1 || number > 3) co_return;
    if (uiScreenEffect) uiScreenEffect->color = EffectColour(number, uiScreenEffect->color);
    co_await FadeAlpha(Drive(uiScreenEffect), 0, 1, t, nullptr);
}

// Counts frame time and then undoes one effect. With t = 0.5 and frames of 0.2 s it ends after
// three frames, at 0.6; with t of 0 or less it does so at once.
eng::Routine DialogueUI::EffectTimer(eng::Ref<eng::Object> target, float t) {
    float sum = 0;
    while (sum < t) {
        sum += world().time().deltaTime;
        co_await eng::NextFrame();
    }
    // The object may have been destroyed during the wait.
    if (!target) co_return;
    // The screen layer is hidden, while the background stays visible and only loses its negative
    // filter.
    if (uiScreenEffect && target.get() == &uiScreenEffect->object()) {
        target->SetActive(false);
    } else if (uiBackground && target.get() == &uiBackground->object()) {
        if (auto* negative = uiBackground->GetComponent<eng::SpriteNegative>()) negative->SetEnabled(false);
    }
}
