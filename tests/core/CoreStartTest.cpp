/*
 * Boots the start scene, or small hand-written ones, frame by frame and checks how the core comes
 * up: manager registration, first save files, language choice, a duplicate core and a missing
 * manager. Most tests go through Booted, whose constructor sets the device language before it
 * loads the scene and whose ToTitle steps until the title is ready. Managers are reached through
 * the static accessors of QMCore, so a test fetches them after the boot, not before.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/InputManager.h"
#include "core/LocalizedText.h"
#include "core/ResourceManager.h"
#include "engine/core/Files.h"
#include "room/TriggerManager.h"
#include "ui/GlobalUI.h"

using namespace qmhtest;

namespace {
// A manager type nobody registers.
class GlobalUIStandIn : public ManagerBase {
    ENG_COMPONENT(GlobalUIStandIn)
};
}  // namespace

TEST(CoreStart, ManagersRegisterInOrderAndTheCoreIsReadyOnlyAfterItsRoutine) {
    // Passing false keeps the constructor from booting, so the frames can be stepped and checked
    // one at a time.
    Booted b("en", false);
    b.tw.world().LoadScene("Start");
    b.tw.world().Frame(1.0f / 60);  // the start scene lands at the end of this frame
    ASSERT_TRUE(QMCore::instance);
    EXPECT_FALSE(QMCore::IsCoreReady());  // every manager is ready, but the core waits for its routine
    EXPECT_EQ(QMCore::instance->ManagerCount(), 6u);
    std::vector<std::string> order;
    // The order is read back from the log: 8 is the length of "manager ", so in "manager
    // StateManager registered" the cut starts at 8 and takes 20 - 0 - 8 = 12 characters, the name
    // alone.
    for (auto& line : eng::log::Lines())
        if (auto at = line.find("manager "); at != std::string::npos && line.find(" registered") != std::string::npos)
            order.push_back(line.substr(at + 8, line.find(" registered") - at - 8));
    EXPECT_EQ(order, (std::vector<std::string>{"StateManager", "SceneLoadManager", "TriggerManager", "ResourceManager",
                                               "InputManager", "SoundManager"}));
    // One manager a frame, in order.
    b.tw.Frames(5);
    // Five frames for six managers leave the routine one short.
    EXPECT_FALSE(QMCore::IsCoreReady());
    b.tw.Frames(1);
    EXPECT_TRUE(QMCore::IsCoreReady());
    // A second registration changes nothing; an unregistered type is null.
    StateManager* first = QMCore::STATE();
    QMCore::instance->AddManager<StateManager>(&QMCore::instance->object());
    EXPECT_EQ(QMCore::STATE(), first);
    EXPECT_EQ(QMCore::Get<GlobalUIStandIn>(), nullptr);
}

TEST(CoreStart, StartUpEndsAtTheTitleWithEverySaveFileMade) {
    Booted b;
    b.ToTitle();
    EXPECT_EQ(b.tw.world().ActiveScene()->Name(), "Title");
    for (auto f : {"qmh_opdata.bin", "qmh_record.bin", "qmh_init.bin", "qmh_state.bin", "qmh_onedata.ini", "qmh_data.bin",
                   "qmh_top10.dac"})
        EXPECT_TRUE(std::filesystem::exists(b.tw.dataDir() / f)) << f;
    EXPECT_EQ(b.FileBytes("/qmh_onedata.ini"), "False\nbgm0001\n");
    EXPECT_EQ(b.state().GetCurrentGameFlow(), EGameFlow::Title);
    EXPECT_NE(b.tw.world().FindScene("HUDNew"), nullptr);
}

TEST(CoreStart, DeviceLanguagePicksJapaneseKoreanOrEnglishWithoutWritingTheOptions) {
    struct Case { const char* device; EGameLanuage lang; const char* name; };
    const Case cases[] = {{"ja", EGameLanuage::Japanese, "Japanese"}, {"ko", EGameLanuage::Korean, "Korean"},
                          {"fr", EGameLanuage::English, "English"}, {"zh", EGameLanuage::English, "English"}};
    for (auto& c : cases) {
        Booted b(c.device);
        // Taken after the first frame, so a write caused by applying the language in the next two
        // frames would show as a difference.
        std::string before = b.FileBytes("/qmh_opdata.bin");
        b.tw.Frames(2);
        EXPECT_EQ(b.state().userOption().currentLanguage, c.lang) << c.device;
        EXPECT_EQ(QMCore::RESOURCE()->localData.currentLanguage, c.name);
        EXPECT_EQ(b.tw.world().platform().GetString("Language"), c.name);
        EXPECT_EQ(b.FileBytes("/qmh_opdata.bin"), before);  // reaches the file with the next options write
    }
}

TEST(CoreStart, ALoneDevelopmentCoreStartsWhileOneMetAfterANormalStartRemovesItself) {
    const char* devScene = R"({"objects":[
        {"name":"DevCore","tag":"GameEngineDev","components":[{"type":"QMCore"}]},
        {"name":"ResourceManager","components":[{"type":"ResourceManager"}]},
        {"name":"InputManager","components":[{"type":"InputManager"}]},
        {"name":"SoundManager","components":[{"type":"SoundManager"}]}]})";
    {
        // The inner scope ends this world before Booted starts another, since both reach the core
        // through the same static instance.
        TestWorld tw;
        tw.Load("Dev", devScene);
        // The scene holds three manager objects, yet six managers count, so the core does not
        // depend on the scene for the other three.
        EXPECT_EQ(QMCore::instance->ManagerCount(), 6u);
    }
    Booted b;
    b.ToTitle();
    QMCore* running = QMCore::instance.get();
    b.tw.Load("Dev", devScene);
    b.tw.Frames(1);
    EXPECT_EQ(QMCore::instance.get(), running);
    EXPECT_EQ(b.tw.world().FindObject("DevCore", eng::FindScope::LoadedScenes, true), nullptr);
    // Its scene's manager objects went with it; the running ones live under the core.
    for (const char* name : {"ResourceManager", "InputManager", "SoundManager"}) {
        eng::Object* o = b.tw.world().FindObject(name, eng::FindScope::LoadedScenes, true);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->transform().Parent(), &running->object()) << name;
    }
}

TEST(CoreStart, AMissingManagerObjectIsLoggedAndStartUpStillReachesTheTitle) {
    TestWorld tw;
    // An empty title takes the place of the real one, so the test needs nothing but the
    // hand-written start scene.
    tw.world().RegisterSceneSource("Title", nlohmann::json::parse(R"({"objects":[]})"));
    tw.Load("Broken", R"({"objects":[
        {"name":"Core","tag":"GameEngine","components":[{"type":"QMCore"}]},
        {"name":"InitScene","components":[{"type":"InitScene"}]}]})");
    tw.Frames(5);
    EXPECT_TRUE(tw.Logged("manager object \"InputManager\" with InputManager is missing"));
    EXPECT_EQ(tw.world().ActiveScene()->Name(), "Title");
    // The gap is not filled: the accessor gives null, and callers must allow for it.
    EXPECT_EQ(QMCore::INPUT(), nullptr);
}
