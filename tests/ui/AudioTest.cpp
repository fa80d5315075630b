/*
 * These tests drive audio sources in a world without sound output, where playback is followed by
 * the clock alone, and compare the state of sources, one-shots and mixer groups after a known
 * number of frames. The figures rest on a clip of 0.25 seconds and on sixty frames a second. A
 * hand-built Ogg file covers reading a clip's length from its bytes. The last test opens a real
 * window backend on dummy drivers and closes it while a loop is playing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/backend/Backend.h"
#include "harness/TestWorld.h"

using namespace qmhtest;

namespace {
struct AudioFixture {
    TestWorld tw;
    eng::AudioSource* src = nullptr;
    // `fields` is raw JSON placed inside the AudioSource component, so it must be a list of
    // members without outer braces. One frame passes before the source is looked up, and a source
    // that plays on awake is already running when the constructor returns.
    explicit AudioFixture(const std::string& fields = R"("clip": "Demo/Beep")") {
        tw.Load("A", R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", )" + fields + "}]}]}");
        tw.Frames(1);
        src = tw.Find("Speaker")->GetComponent<eng::AudioSource>();
    }
};
}  // namespace

TEST(Audio, ClipLengthComesFromTheFileAndClipsAreFoundByName) {
    AudioFixture f;
    EXPECT_FLOAT_EQ(f.src->ClipLength(), 0.25f);
    auto& audio = f.tw.world().GetSystem<eng::AudioSystem>();
    auto byName = audio.FindClip("Beep");
    // Later lines dereference the result, so a missing clip has to end the test here.
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->path, "Demo/Beep");
    EXPECT_FALSE(audio.LoadClip("Demo/NoSuchSound"));
    EXPECT_TRUE(f.tw.Logged("audio clip \"Demo/NoSuchSound\" not found"));
}

TEST(Audio, HeadlessSourcesKeepTheirStateOnTheClock) {
    AudioFixture f;
    EXPECT_FALSE(f.src->IsPlaying());
    f.src->Play();
    f.tw.Frames(6);
    EXPECT_TRUE(f.src->IsPlaying());
    EXPECT_NEAR(f.src->time, 0.1f, 1e-4);
    f.src->Pause();
    // Half a second would be twice the clip's length, so an unchanged time shows that the pause
    // stops the clock and does not merely report a paused state.
    f.tw.Frames(30);
    EXPECT_NEAR(f.src->time, 0.1f, 1e-4);
    EXPECT_TRUE(f.src->IsPaused());
    f.src->UnPause();
    // Ten frames add about 0.167 s to the 0.1 s already played, which passes the end at 0.25 s.
    f.tw.Frames(10);
    EXPECT_FALSE(f.src->IsPlaying()) << "a clip of 0.25 s that does not loop ends";
    f.src->loop = true;
    f.src->Play();
    // Eighteen frames are 0.3 s: one full pass of 0.25 s and 0.05 s into the second.
    f.tw.Frames(18);
    EXPECT_TRUE(f.src->IsPlaying());
    EXPECT_NEAR(f.src->time, 0.05f, 1e-3);
    f.src->object().SetActive(false);
    EXPECT_FALSE(f.src->IsPlaying()) << "hiding the source stops it";
}

TEST(Audio, PlayOnLoadOneShotsOverlapAndTimeScaleDoesNotHoldSound) {
    AudioFixture f(R"("clip": "Demo/Beep", "loop": true, "playOnAwake": true)");
    EXPECT_TRUE(f.src->IsPlaying());
    // With the game's time stopped, the one-shots below can only run out if sound follows unscaled
    // time.
    f.tw.world().time().timeScale = 0;
    auto beep = f.tw.world().GetSystem<eng::AudioSystem>().LoadClip("Demo/Beep");
    f.src->PlayOneShot(beep, 0.5f);
    f.tw.Frames(6);
    // This one starts six frames after the first. Ten frames later the first has run 16 frames
    // (0.267 s) and is gone while the second has run 10; six more frames end the second too.
    f.src->PlayOneShot(beep);
    EXPECT_EQ(int(f.src->OneShots().size()), 2);
    f.tw.Frames(10);
    EXPECT_EQ(int(f.src->OneShots().size()), 1);
    f.tw.Frames(6);
    EXPECT_EQ(int(f.src->OneShots().size()), 0);
}

TEST(Audio, MixerGroupsByNameSetVolumeAndMute) {
    AudioFixture f(R"("clip": "Demo/Beep", "mixerGroup": "BGM", "volume": 0.5)");
    auto& audio = f.tw.world().GetSystem<eng::AudioSystem>();
    auto* bgm = &audio.Group("BGM");
    EXPECT_EQ(bgm, audio.FindGroup("BGM"));
    EXPECT_FLOAT_EQ(f.src->EffectiveVolume(), 0.5f);
    // The volumes multiply: 0.5 of the source times 0.5 of the group gives 0.25.
    bgm->volume = 0.5f;
    EXPECT_FLOAT_EQ(f.src->EffectiveVolume(), 0.25f);
    // The source is in BGM, so its silence shows that Master stands above the other groups.
    audio.Group("Master").mute = true;
    EXPECT_FLOAT_EQ(f.src->EffectiveVolume(), 0);
    audio.Group("Master").mute = false;
    // -80 dB has to count as full silence. The plain conversion would leave a factor of 0.0001,
    // which this comparison with 0 would not accept.
    bgm->SetVolumeDb(-80);
    EXPECT_FLOAT_EQ(f.src->EffectiveVolume(), 0);
    // 0 dB is a factor of 1 and replaces the 0.5 set earlier, so the 0.25 below is the source's
    // 0.5 times the listener's 0.5.
    bgm->SetVolumeDb(0);
    auto* listener = f.src->object().AddComponent<eng::AudioListener>();
    listener->volume = 0.5f;
    EXPECT_FLOAT_EQ(f.src->EffectiveVolume(), 0.25f);
}

TEST(Audio, OggLengthFromItsHeaderAndLastPage) {
    TestWorld tw;
    // An identification header (rate 22050, 2 channels) and a last page at sample 44100.
    std::string page1 = std::string("OggS") + std::string(22, '\0') + std::string(1, '\x01') + std::string(1, '\x1e');
    // The explicit lengths keep the zero bytes, which would otherwise end the string. The parts
    // add up to 30 bytes, the segment length 0x1e given in the page header, and the rate is stored
    // low byte first: 0x5622 is 22050.
    std::string ident = std::string("\x01vorbis", 7) + std::string(4, '\0') + std::string("\x02", 1) +
                        std::string("\x22\x56\x00\x00", 4) + std::string(14, '\0');
    // The sample position follows six bytes into the page, low byte first: 0xac44 is 44100, and
    // 44100 samples at 22050 a second make 2 seconds.
    std::string last = std::string("OggS") + std::string(2, '\0') + std::string("\x44\xac\x00\x00\x00\x00\x00\x00", 8) + std::string(16, '\0');
    auto file = tw.dataDir() / "x.ogg";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the file is read.
    std::ofstream(file, std::ios::binary) << page1 << ident << last;
    eng::AudioClip c;
    ASSERT_TRUE(eng::ReadClipInfo(file, c));
    EXPECT_EQ(c.frequency, 22050);
    EXPECT_EQ(c.channels, 2);
    EXPECT_FLOAT_EQ(c.length, 2.0f);
}

// Quitting a window run with sound playing: the mixer's voices go before
// the sound output closes (the other order crashed every quit).
TEST(Audio, AWindowBackendClosedWithALoopPlayingLeavesTheWorldASilentDevice) {
    // The drivers are read when SDL starts, so both variables must be set before the backend is
    // opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioFixture f(R"("clip": "Demo/Beep", "loop": true)");
    std::unique_ptr<eng::Backend> window = eng::MakeWindowBackend();
    if (!window || !window->Open(f.tw.world(), 320, 200)) GTEST_SKIP() << "no window backend here";
    // An open window does not imply sound. Without an audio device the closing order would not be
    // put to the test, so the test is skipped and not passed.
    if (!f.tw.Logged("window 320x200 open") || f.tw.Logged("no audio device")) GTEST_SKIP() << "no sound output here";
    f.src->Play();
    f.tw.Frames(2);
    // The source still holds its looping voice at this point; destroying the backend under it is
    // the case being tested.
    window.reset();
    // The voices of the closed output are gone; the world plays on silently.
    f.src->Stop();
    f.src->Play();
    f.tw.Frames(2);
    EXPECT_TRUE(f.src->IsPlaying());
}
