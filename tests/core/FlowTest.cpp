// Scene loading, the loading bar, touch input and sound.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/InputManager.h"
#include "core/LocalizedText.h"
#include "core/QMHelper.h"
#include "core/ResourceManager.h"
#include "ui/GlobalUI.h"
#include "ui/TitleUI.h"

using namespace qmhtest;

TEST(SceneLoading, TheSteppedBarClimbsOnePercentAtATimeThenSyncsTheAccount) {
    Booted b;
    b.ToTitle();
    auto* title = b.tw.world().FindComponent<TitleUI>();
    ASSERT_NE(title, nullptr);
    // Re-run the bar with the target at 1 and record every text the title is shown.
    auto* loader = QMCore::Get<SceneLoadManager>();
    // Texts are sampled once before each frame and stored only on change, so a percentage held for
    // several frames appears once, while a skipped one would break the exact comparison below.
    std::vector<std::string> texts;
    loader->StartStepLoading();
    // The order matters: starting the bar resets its target to 0, so a target set earlier would be
    // lost.
    loader->SetTargetProgress(1.0f);
    for (int i = 0; i < 300 && !loader->isLoadingComplete; ++i) {
        if (texts.empty() || texts.back() != title->loadingText) texts.push_back(title->loadingText);
        b.tw.Frames(1);
    }
    // The loop ends as soon as loading is complete, before that last text could be sampled, so it
    // is added here. The expected list has 1 + 100 + 1 = 102 entries.
    texts.push_back(title->loadingText);
    // The first step runs at once, still toward the reset target of 0.
    std::vector<std::string> expected{"Now Loading : 0%"};
    for (int p = 1; p <= 100; ++p) expected.push_back("Now Loading : " + std::to_string(p) + "%");
    expected.push_back("Sync Account");
    EXPECT_EQ(texts, expected);
}

TEST(SceneLoading, AFadedLoadCoversSetsTheFlowLoadsAndUncoversAndIgnoresASecondRequest) {
    Booted b;
    b.ToTitle();
    // The empty scene keeps the load free of the real menu's objects, so what is measured is the
    // fade and the order of its steps.
    b.tw.world().RegisterSceneSource("MainMenu", nlohmann::json::parse(R"({"objects":[]})"));
    auto* loader = QMCore::Get<SceneLoadManager>();
    GlobalUI* ui = GlobalUI::instance.get();
    ASSERT_NE(ui, nullptr);
    loader->SceneLoadNormal("MainMenu", EGameFlow::MainMenu, ESceneFadeType::FadeInOut);
    loader->SceneLoadNormal("MainMenu", EGameFlow::MainMenu, ESceneFadeType::FadeInOut);
    EXPECT_TRUE(b.tw.Logged("load of \"MainMenu\" ignored"));
    EXPECT_EQ(b.state().GetCurrentGameFlow(), EGameFlow::Title);  // not until the screen is black
    // After 25 frames the cover is more than half drawn but the flow is unchanged; by frame 35 the
    // screen is covered and the flow has switched; by frame 95 the scene is in and the cover is
    // gone.
    b.tw.Frames(25);
    EXPECT_EQ(b.state().GetCurrentGameFlow(), EGameFlow::Title);
    EXPECT_GT(ui->fadeAlpha, 0.5f);
    b.tw.Frames(10);
    EXPECT_EQ(b.state().GetCurrentGameFlow(), EGameFlow::MainMenu);
    b.tw.Frames(60);
    EXPECT_EQ(b.tw.world().ActiveScene()->Name(), "MainMenu");
    EXPECT_FALSE(loader->IsLoadingScene);
    EXPECT_FLOAT_EQ(ui->fadeAlpha, 0.0f);
    // FadeIn alone changes nothing, not even the flow.
    loader->SceneLoadNormal("Title", EGameFlow::Title, ESceneFadeType::FadeIn);
    b.tw.Frames(2);
    EXPECT_EQ(b.state().GetCurrentGameFlow(), EGameFlow::MainMenu);
}

TEST(Texts, ALanguageSwitchRefreshesShownTextsIncludingHiddenOnesUnderThePopUpLayer) {
    Booted b("ko");
    b.ToTitle();
    auto& res = *QMCore::RESOURCE();
    // In this literal the Korean text holds a backslash and an n as two characters; the check on
    // shown expects them turned into a real line break.
    res.localData.uiText["Probe"] = {{"Korean", "한국어\\n둘"}, {"English", "English"}};
    GlobalUI* ui = GlobalUI::instance.get();
    // The parent entry is inactive until its pop-up opens, so this text is hidden again when the
    // language changes.
    eng::Object* hidden = eng::CreateObject("HiddenText", ui->Entry(EPopUpType::Hint));
    auto* inLayer = hidden->AddComponent<LocalizedText>();
    inLayer->key = "Probe";
    auto* onScreen = eng::CreateObject("Text")->AddComponent<LocalizedText>();
    onScreen->key = "Probe";
    ui->OpenPopUp(EPopUpType::Hint);  // shown once, so it has read its text
    b.tw.Frames(1);
    ui->ClosePopUp();
    EXPECT_EQ(onScreen->shown, "한국어\n둘");
    // No frame runs between the switch and the checks, so the refresh has to happen inside the
    // call, for inactive objects as well.
    QMHelper::ChangeLanguageSetting(EGameLanuage::English);
    EXPECT_EQ(onScreen->shown, "English");
    EXPECT_EQ(inLayer->shown, "English");
    EXPECT_EQ(res.GetLocalUIText("NoSuchKey"), "");
}

namespace {
// A booted game at its title with the input object at hand. The pointer is fetched after ToTitle
// because the manager that hands it out registers during the start-up frames.
struct Touching {
    Booted b;
    GameInput* in = nullptr;
    Touching() {
        b.ToTitle();
        in = QMCore::INPUT()->input();
    }
    bool On(EInputCommand c) const { return in->Slot(c).on; }
};
}  // namespace

TEST(TouchInput, CommandSlotsFollowTheInputMode) {
    Touching t;
    auto& input = t.b.tw.world().input();
    // Game mode: a short touch is a tap.
    input.QueueTouchDown(0, {100, 100});
    // Each queued event gets a frame of its own, because the slots tell what happened in the
    // latest frame: a start or end is read right after the frame that handled it.
    t.b.tw.Frames(1);
    EXPECT_TRUE(t.On(EInputCommand::TouchStart));
    input.QueueTouchMove(0, {110, 100});  // 10 px: not yet a drag
    t.b.tw.Frames(1);
    EXPECT_FALSE(t.On(EInputCommand::Drag));
    input.QueueTouchUp(0, {110, 100});
    t.b.tw.Frames(1);
    EXPECT_TRUE(t.On(EInputCommand::TouchEnd));
    t.b.tw.Frames(1);
    // A drag of 11 px never ends in a tap.
    input.QueueTouchDown(0, {100, 100});
    t.b.tw.Frames(1);
    input.QueueTouchMove(0, {111, 100});
    t.b.tw.Frames(1);
    EXPECT_TRUE(t.On(EInputCommand::Drag));
    // The delta runs against the finger: from x 100 to 111 it is 100 - 111 = -11.
    EXPECT_EQ(t.in->GetInputDeltaPos(false), (eng::Vec2{-11, 0}));
    input.QueueTouchUp(0, {111, 100});
    t.b.tw.Frames(1);
    EXPECT_FALSE(t.On(EInputCommand::TouchEnd));
    t.b.tw.Frames(1);
    // Event mode: only the touch-began signal.
    t.in->SetInputMode(EInputMode::Event);
    input.QueueTouchDown(0, {5, 5});
    t.b.tw.Frames(1);
    EXPECT_TRUE(t.On(EInputCommand::TouchEvent));
    EXPECT_FALSE(t.On(EInputCommand::TouchStart));
    input.QueueTouchUp(0, {5, 5});
    t.b.tw.Frames(1);
    EXPECT_FALSE(t.On(EInputCommand::TouchEvent));
    EXPECT_FALSE(t.On(EInputCommand::TouchEnd));
    // The lock holds the mode.
    t.in->SetInputLockMode(true);
    // Under the lock this call is ignored, so the mode must be chosen before locking.
    t.in->SetInputMode(EInputMode::Game);
    EXPECT_EQ(t.in->GetInputMode(), EInputMode::Event);
}

TEST(TouchInput, OneFingerDrivesTheRoomAndOthersNeitherTapNorDragUntilItLifts) {
    struct Alone {
        TestWorld tw;
        GameInput* in = nullptr;
        Alone() {
            tw.Load("Input", R"({"objects":[{"name":"Input","components":[{"type":"InputMobile"}]}]})");
            in = tw.Find("Input")->GetComponent<GameInput>();
        }
        bool On(EInputCommand c) const { return in->Slot(c).on; }
    } t;
    auto& input = t.tw.world().input();
    // The followed finger is the first to land, not the one with the lowest id, which is why it
    // has id 4 here and the later one id 0.
    input.QueueTouchDown(4, {100, 100});  // a finger of any id
    t.tw.Frames(1);
    EXPECT_TRUE(t.On(EInputCommand::TouchStart));
    input.QueueTouchDown(0, {600, 300});  // a second finger
    t.tw.Frames(1);
    EXPECT_FALSE(t.On(EInputCommand::TouchStart));
    // A move of 100 px is far past the drag limit, so the silence comes from the finger being
    // second, not from the distance.
    input.QueueTouchMove(0, {700, 300});
    t.tw.Frames(1);
    EXPECT_FALSE(t.On(EInputCommand::Drag)) << "the second finger does not drag the view";
    input.QueueTouchUp(0, {700, 300});
    t.tw.Frames(1);
    EXPECT_FALSE(t.On(EInputCommand::TouchEnd)) << "nor tap";
    input.QueueTouchMove(4, {130, 100});
    t.tw.Frames(1);
    EXPECT_TRUE(t.On(EInputCommand::Drag));
    EXPECT_EQ(t.in->GetInputDeltaPos(false), (eng::Vec2{-30, 0}));
    // A cancel ends the drag and leaves no tap behind; the next finger is followed.
    input.QueueTouchCancel(4);
    t.tw.Frames(1);
    EXPECT_FALSE(t.in->IsDrag);
    EXPECT_FALSE(t.On(EInputCommand::TouchEnd));
    t.tw.Frames(1);
    input.QueueTouchDown(2, {50, 50});
    t.tw.Frames(1);
    input.QueueTouchUp(2, {50, 50});
    t.tw.Frames(1);
    EXPECT_TRUE(t.On(EInputCommand::TouchEnd));
    EXPECT_EQ(t.in->GetInputPos(EInputCommand::TouchEnd), (eng::Vec2{50, 50}));
}

TEST(TouchInput, ATouchOverTheUiClearsEverySlotTheBackKeyIncluded) {
    Touching t;
    auto& input = t.b.tw.world().input();
    // Treats the left 50 px as interface, so the touch at x 10 lands on it in the same frame as
    // the back key.
    input.uiHitTest = [](eng::Vec2 p) { return p.x < 50; };
    input.QueueKeyDown("back");
    input.QueueTouchDown(0, {10, 10});
    t.b.tw.Frames(1);
    for (int c = 0; c < 6; ++c) EXPECT_FALSE(t.in->Inputs[static_cast<size_t>(c)].on) << c;
    input.uiHitTest = nullptr;
}

TEST(Sound, MusicOffKeepsPlayingSilentlyAndOnRestoresItsVolume) {
    Booted b;
    b.ToTitle();
    auto& s = b.sound();
    auto clip = s.LoadingBGMSound("bgm0002");
    ASSERT_NE(clip, nullptr);
    s.PlayBGM(clip, "BGM", 0.4f, ESoundPlayType::Loop, false);
    s.OnOffBGM(false);
    EXPECT_TRUE(s.audioBGM->IsPlaying());
    EXPECT_FLOAT_EQ(s.audioBGM->volume, 0.0f);
    // Playing while music is off still records the wanted volume: output stays at 0, and switching
    // on brings 0.6, the latest request, not 0.4.
    s.PlayBGM(clip, "BGM", 0.6f, ESoundPlayType::Loop, false);
    EXPECT_FLOAT_EQ(s.audioBGM->volume, 0.0f);
    s.OnOffBGM(true);
    EXPECT_FLOAT_EQ(s.audioBGM->volume, 0.6f);
}

TEST(Sound, AFadeOutFallsFromTheCurrentVolumeAndANewTuneCancelsIt) {
    Booted b;
    b.ToTitle();
    auto& s = b.sound();
    auto clip = s.LoadingBGMSound("bgm0002");
    s.PlayBGM(clip, "BGM", 0.4f, ESoundPlayType::Loop, false);
    b.tw.Seconds(1);
    s.StopBGM(true, 0.5f, false);
    b.tw.Frames(1);
    EXPECT_LT(s.audioBGM->volume, 0.4f);  // never jumps up first
    b.tw.Seconds(0.6);
    EXPECT_FALSE(s.audioBGM->IsPlaying());
    // The stop keeps the playing position, which covers at least the second played before the
    // fade; 0.9 leaves room for rounding.
    EXPECT_GT(s.bgmTime, 0.9f);
    s.PlayBGM(clip, "BGM", 0.8f, ESoundPlayType::Loop, false);
    s.StopBGM(true, 0.5f, false);
    // Waiting a full second below gives an uncancelled 0.5 s fade time to end in silence, so still
    // playing at 0.8 proves it was dropped.
    s.PlayBGM(clip, "BGM", 0.8f, ESoundPlayType::Loop, false);  // cancels the fade
    b.tw.Seconds(1);
    EXPECT_TRUE(s.audioBGM->IsPlaying());
    EXPECT_FLOAT_EQ(s.audioBGM->volume, 0.8f);
}

TEST(Sound, LoopEffectsAreRecordedPerStartAndStopEffectClearsTheLedger) {
    Booted b;
    b.ToTitle();
    auto& s = b.sound();
    auto* src = eng::CreateObject("Clock")->AddComponent<eng::AudioSource>();
    auto clip = s.LoadingBGMSound("bgm0003");
    s.PlaySoundLoopEffect(src, clip, "SFX", 1, ESoundPlayType::Loop, true);
    // The same source and clip are recorded again, not merged, so the count is 2, and stopping
    // that source removes one entry: 2 becomes 1.
    s.PlaySoundLoopEffect(src, clip, "SFX", 1, ESoundPlayType::Loop, true);
    EXPECT_EQ(b.state().GetSavedStageData().savedLoopEffect.size(), 2u);
    s.StopLoopEffect(src, true);
    EXPECT_EQ(b.state().GetSavedStageData().savedLoopEffect.size(), 1u);
    s.StopEffect(true);
    EXPECT_TRUE(b.state().GetSavedStageData().savedLoopEffect.empty());
    EXPECT_TRUE(s.loopEffectList.empty());
}

TEST(Sound, TheEffectsSwitchMutesEffectsAndStoppingOneLoopLeavesTheOthers) {
    Booted b;
    b.ToTitle();
    auto& s = b.sound();
    auto clip = s.LoadingBGMSound("bgm0003");
    ASSERT_NE(clip, nullptr);
    s.OnOffEffect(false);
    s.PlaySoundEffect(clip, 1, ESoundPlayType::Once);
    EXPECT_FLOAT_EQ(s.audioEffect->volume, 0.0f);
    s.OnOffEffect(true);
    s.PlaySoundEffect(clip, 0.5f, ESoundPlayType::Once);
    EXPECT_FLOAT_EQ(s.audioEffect->volume, s.effectMaxVolume * 0.5f);
    auto* clock = eng::CreateObject("Clock")->AddComponent<eng::AudioSource>();
    auto* fan = eng::CreateObject("Fan")->AddComponent<eng::AudioSource>();
    s.PlaySoundLoopEffect(clock, clip, "SFX", 1, ESoundPlayType::Loop, false);
    // Each loop plays on its own source, so stopping one can leave the other's loop flag and
    // volume untouched.
    s.PlaySoundLoopEffect(fan, clip, "SFX", 1, ESoundPlayType::Loop, false);
    s.StopLoopEffect(clock, false);
    EXPECT_FALSE(clock->IsPlaying());
    EXPECT_TRUE(fan->IsPlaying());
    EXPECT_TRUE(fan->loop);
    EXPECT_FLOAT_EQ(fan->volume, s.effectMaxVolume);
}

TEST(Sound, TheLobbyTuneResumesWhereItsFadeOutStopped) {
    Booted b;
    b.ToTitle();
    auto& s = b.sound();
    ASSERT_NE(s.lobbyClip, nullptr);
    ASSERT_EQ(s.audioBGM->clip, s.lobbyClip);
    b.tw.Seconds(2);
    s.StopBGM(true, 0.5f, false);
    b.tw.Seconds(1);
    ASSERT_FALSE(s.audioBGM->IsPlaying());
    ASSERT_GT(s.bgmTime, 1.5f);
    s.PlayLobbyBGM();
    EXPECT_TRUE(s.audioBGM->IsPlaying());
    // No frame runs after the restart, so the time is the resume point itself; a tune started from
    // the beginning would read 0, more than 1.5 s away.
    EXPECT_NEAR(s.audioBGM->time, s.bgmTime, 0.05f);
}

TEST(Sound, LeavingARoomStopsItsMusicAndItsLoopsForTheLobbyTune) {
    Booted b;
    b.ToTitle();
    b.tw.world().RegisterSceneSource("StageSelect", nlohmann::json::parse(R"({"objects":[]})"));
    auto& s = b.sound();
    b.state().SetGameFlow(EGameFlow::Stage);
    auto tune = s.LoadingBGMSound("bgm0002");
    ASSERT_NE(tune, s.lobbyClip);
    s.PlayBGM(tune, "BGM", 1, ESoundPlayType::Loop, false);
    auto* clock = eng::CreateObject("Clock")->AddComponent<eng::AudioSource>();
    // Kept across the scene change, so the source is still there to be read afterwards and its
    // silence comes from the loop being stopped, not from the object being destroyed.
    eng::DontDestroyOnLoad(&clock->object());
    s.PlaySoundLoopEffect(clock, tune, "SFX", 1, ESoundPlayType::Loop, false);
    QMCore::Get<SceneLoadManager>()->SceneLoadNormal("StageSelect", EGameFlow::StageSelect, ESceneFadeType::FadeInOut);
    b.tw.Seconds(3);
    ASSERT_EQ(b.tw.world().ActiveScene()->Name(), "StageSelect");
    EXPECT_EQ(s.audioBGM->clip, s.lobbyClip);
    EXPECT_TRUE(s.audioBGM->IsPlaying());
    EXPECT_FALSE(clock->IsPlaying());
}

TEST(Sound, EnteringAStageRestoresBothSoundSwitchesFromTheOptions) {
    struct Case { bool bgm, sfx; };
    // One switch is on and the other off in both cases, so restoring the two crosswise would fail.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(c.bgm) + std::to_string(c.sfx));
        Booted b;
        b.ToTitle();
        b.tw.world().RegisterSceneSource("EmptyRoom", nlohmann::json::parse(R"({"objects":[]})"));
        b.state().userOption().SetBgm(c.bgm);
        b.state().userOption().SetSfx(c.sfx);
        // The live switches are first set opposite to the options; without a restore on entry they
        // would still differ after the load.
        b.sound().OnOffBGM(!c.bgm);
        b.sound().OnOffEffect(!c.sfx);
        QMCore::Get<SceneLoadManager>()->StageSceneLoadNormal("EmptyRoom", EGameFlow::Stage, ESceneFadeType::FadeInOut);
        b.tw.Seconds(3);
        ASSERT_EQ(b.tw.world().ActiveScene()->Name(), "EmptyRoom");
        EXPECT_EQ(b.sound().IsBGMOn, c.bgm);
        EXPECT_EQ(b.sound().IsEffectOn, c.sfx);
    }
}

TEST(TouchInput, TheItemPopUpLetsATapReachAWaitingReactionButMenuPopUpsCatchIt) {
    Touching t;
    GlobalUI* ui = GlobalUI::instance.get();
    auto& input = t.b.tw.world().input();
    // Event mode is needed because the TouchEvent slot checked below is the one it fills.
    t.in->SetInputMode(EInputMode::Event);
    struct Case { EPopUpType kind; bool reaches; };
    for (auto c : {Case{EPopUpType::ItemGet, true}, Case{EPopUpType::MessagePopup, false}}) {
        ui->OpenPopUp(c.kind);
        // The pop-up gets 20 frames to open before the touch, and the two frames after the release
        // separate this case from the next.
        t.b.tw.Frames(20);
        eng::Vec2 centre{input.screenWidth / 2.0f, input.screenHeight / 2.0f};
        input.QueueTouchDown(0, centre);
        t.b.tw.Frames(1);
        EXPECT_EQ(t.On(EInputCommand::TouchEvent), c.reaches) << eng::EnumName(c.kind);
        input.QueueTouchUp(0, centre);
        t.b.tw.Frames(2);
        ui->CloseAllPopUP();
    }
}
