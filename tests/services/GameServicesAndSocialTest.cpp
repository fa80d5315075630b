/*
 * Checks the game-services sign-in, the saved-game slot and the start of the social SDK against
 * local services whose replies are scripted by frame count and outcome. The save and load routines
 * depend on the sign-in state, run on a host component and exchange bytes with the game through
 * the service hooks, which the tests replace to watch the data. Grants and slots live in the data
 * folder, so a second world on the same folder can act as another run of the game.
 */
#include "core/QMCore.h"
#include "meta/GameServicesManager.h"
#include "meta/SocialSdkStarter.h"
#include "services/ServiceFixture.h"

using namespace qmhtest;

namespace {
// Starts routines in the tests, as the state manager does.
class Host : public eng::Component {};
}  // namespace

TEST_F(ServicesTest, GameServicesSignInIsAwaitedThenImmediateOnTheNextRun) {
    auto* m = Make<GameServicesManager>("GameServicesManager");
    // The answer comes on frame 20: after 19 frames the player is still signed out, and one more
    // signs in.
    games().script.signIn = {20, svc::Outcome::Done};
    m->InitializeGameServices();
    EXPECT_FALSE(m->bLogin());
    EXPECT_TRUE(games().savedGamesEnabled());
    m->LoginGameServices();
    tw.Frames(19);
    EXPECT_FALSE(m->bLogin());
    tw.Frames(1);
    EXPECT_TRUE(m->bLogin());
    {
        // A new world on the same data folder finds the grant just given. Initialising alone signs
        // in, with no log-in call and no stepped frame.
        eng::World next;
        next.platform().SetDataFolder(tw.dataDir());
        auto* again = eng::CreateObject("GameServicesManager")->AddComponent<GameServicesManager>();
        again->InitializeGameServices();
        EXPECT_TRUE(again->bLogin());
    }
}

TEST_F(ServicesTest, ARefusedGameServicesSignInLeavesThePlayerSignedOut) {
    auto* m = Make<GameServicesManager>("GameServicesManager");
    games().script.signIn = {3, svc::Outcome::Cancelled};
    m->InitializeGameServices();
    m->LoginGameServices();
    tw.Frames(5);
    EXPECT_FALSE(m->bLogin());
}

TEST_F(ServicesTest, SavedGameRoutinesRoundTripTheCoreRecordThroughTheSlot) {
    std::vector<std::uint8_t> loaded;
    // Holds zeros and 255, so code that treated the bytes as text and stopped at a zero would be
    // noticed.
    ServiceHooks::Get().cloudSavedData = [] { return std::vector<std::uint8_t>{0, 1, 0, 0, 0, 255}; };
    ServiceHooks::Get().loadCloudSavedData = [&](const std::vector<std::uint8_t>& b, bool apply) {
        // Only a call with apply set counts as a load; the hook accepts the bytes either way.
        if (apply) loaded = b;
        return true;
    };
    auto* m = Make<GameServicesManager>("GameServicesManager");
    auto* host = Make<Host>("StateManager");
    m->InitializeGameServices();
    m->LoginGameServices();
    tw.Frames(1);
    ASSERT_TRUE(m->bLogin());
    // The save must finish before the load starts, as the load reads the slot it writes.
    auto save = host->StartRoutine(m->AndroidCloudSave());
    tw.Frames(2);
    EXPECT_FALSE(save.Running());
    EXPECT_TRUE(std::filesystem::exists(tw.dataDir() / "saved_games" / "local-player_CloudData.slot"));
    auto load = host->StartRoutine(m->AndroidCloudLoad());
    tw.Frames(2);
    EXPECT_FALSE(load.Running());
    EXPECT_EQ(loaded, (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 255}));
}

TEST_F(ServicesTest, SavedGameRoutinesDoNothingWhileSignedOut) {
    bool loaded = false;
    ServiceHooks::Get().loadCloudSavedData = [&](const std::vector<std::uint8_t>&, bool) { return loaded = true; };
    auto* m = Make<GameServicesManager>("GameServicesManager");
    auto* host = Make<Host>("StateManager");
    // Nothing has initialised or logged in the manager, so both routines begin signed out.
    host->StartRoutine(m->AndroidCloudSave());
    host->StartRoutine(m->AndroidCloudLoad());
    tw.Frames(2);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(std::filesystem::exists(tw.dataDir() / "saved_games"));
}

TEST_F(ServicesTest, SocialStarterInitialisesOnceThenReportsActivations) {
    auto* s = Make<SocialSdkStarter>("SocialSdkStarter");
    EXPECT_EQ(SocialSdkStarter::instance, s);
    // A second starter must not take over the instance from the first.
    Make<SocialSdkStarter>("Another");
    EXPECT_EQ(SocialSdkStarter::instance, s);
    // Initialising takes two frames, and the activation is held back until it is done. The later
    // Init finds the SDK ready and counts its activation at once, without a frame.
    social().script.init = {2, svc::Outcome::Done};
    s->Init();
    tw.Frames(1);
    EXPECT_EQ(social().activations, 0);
    tw.Frames(1);
    EXPECT_TRUE(social().IsInitialized());
    EXPECT_EQ(social().activations, 1);
    s->Init();
    EXPECT_EQ(social().activations, 2);
}

TEST_F(ServicesTest, AFailedSocialStartOnlyLogs) {
    social().script.init = {1, svc::Outcome::Faulted};
    Make<SocialSdkStarter>("SocialSdkStarter")->Init();
    tw.Frames(1);
    EXPECT_FALSE(social().IsInitialized());
    EXPECT_EQ(social().activations, 0);
    EXPECT_TRUE(tw.Logged("social: the SDK failed to initialise"));
}

TEST_F(ServicesTest, HidingTheWindowHoldsTimeEvenAfterTheStarterIsGone) {
    tw.Load("Start", R"({"objects":[{"name":"SocialSdkStarter","components":[{"type":"SocialSdkStarter"}]}]})");
    SocialSdkStarter::instance->Init();
    tw.Frames(1);
    // Loading this scene removes the starter, as the null instance shows. Holding and releasing
    // time afterwards therefore cannot depend on that component.
    tw.Load("Title", R"({"objects":[{"name":"Nothing"}]})");
    tw.Frames(1);
    EXPECT_EQ(SocialSdkStarter::instance, nullptr);
    svc::NotifyWindowVisibility(tw.world(), false);
    tw.Frames(1);
    EXPECT_FLOAT_EQ(tw.world().time().timeScale, 0.0f);
    svc::NotifyWindowVisibility(tw.world(), true);
    tw.Frames(1);
    EXPECT_FLOAT_EQ(tw.world().time().timeScale, 1.0f);
}

TEST_F(ServicesTest, ARememberedGrantSignsInAtOnceAndTheLoginThenAsksNothing) {
    {
        // Plays an earlier run that signs in and leaves its grant in the shared data folder; the
        // frame lets the sign-in finish before this world goes away.
        eng::World first;
        first.platform().SetDataFolder(tw.dataDir());
        auto& g = *svc::ServiceHub::Of(first).localGameServices();
        g.Activate(true);
        g.Authenticate(nullptr);
        first.StepFrames(1);
    }
    auto* m = Make<GameServicesManager>("GameServicesManager");
    games().script.signIn = {1, svc::Outcome::Faulted};  // an answer would sign out
    m->InitializeGameServices();
    EXPECT_TRUE(m->bLogin());
    // The player is already signed in, so this must send no request. One that was sent would be
    // refused a frame later, sign the player out and log the refusal.
    m->LoginGameServices();
    tw.Frames(3);
    EXPECT_TRUE(m->bLogin());
    EXPECT_FALSE(tw.Logged("game services: sign-in refused"));
    // Score stubs and the sign-out.
    m->bSuccess = true;
    m->SaveBestScore(10);
    EXPECT_FALSE(m->bSuccess);
    m->SaveScoreCallBack(true);
    EXPECT_TRUE(m->bSuccess);
    m->LogoutGameServices();
    EXPECT_FALSE(m->bLogin());
    EXPECT_FALSE(games().IsAuthenticated());
}

TEST_F(ServicesTest, TheSlotRoutinesGiveUpAfterFiveRefusedSignIns) {
    auto* m = Make<GameServicesManager>("GameServicesManager");
    auto* host = Make<Host>("StateManager");
    games().script.signIn = {1, svc::Outcome::Faulted};
    m->InitializeGameServices();
    // The message text is shared and outlives a test, so old text could satisfy the searches
    // below.
    QMCore::errMsg.clear();
    auto save = host->StartRoutine(m->AndroidCloudSave());
    auto load = host->StartRoutine(m->AndroidCloudLoad());
    // The tries must last more than 9 seconds and be over by 10.5, for both routines.
    tw.Seconds(9);
    EXPECT_TRUE(save.Running());
    tw.Seconds(1.5);
    EXPECT_FALSE(save.Running());
    EXPECT_FALSE(load.Running());
    EXPECT_NE(QMCore::errMsg.find("SFail "), std::string::npos);
    EXPECT_NE(QMCore::errMsg.find("LFail "), std::string::npos);
    int refusals = 0;
    // Counts refusals in the log. Separate tries by each routine would give ten lines, not five.
    for (const std::string& line : eng::log::Lines()) refusals += line.find("game services: sign-in refused") != std::string::npos;
    EXPECT_EQ(refusals, 5) << "five tries, which the two routines share";
    EXPECT_FALSE(std::filesystem::exists(tw.dataDir() / "saved_games"));
}

TEST_F(ServicesTest, SlotsKeepTheirMetadataBesideThemAndRefuseNamesThatAreNotPlain) {
    // Signs in first, so the refusals below are due to the names and not to a missing sign-in.
    games().Activate(true);
    games().Authenticate(nullptr);
    tw.Frames(1);
    for (const char* bad : {"a/b", "..", "../x", ""}) {
        svc::Result<svc::SlotMetadata> r;
        games().OpenSlot(bad, [&](const auto& a) { r = a; });
        tw.Frames(1);
        EXPECT_FALSE(r.ok()) << bad;
    }
    svc::Result<svc::SlotMetadata> committed;
    games().CommitSlot({"p_CloudData", 3600.5, "Saved at noon"}, {7, 8}, [&](const auto& a) { committed = a; });
    tw.Frames(1);
    ASSERT_TRUE(committed.ok());
    EXPECT_TRUE(std::filesystem::exists(tw.dataDir() / "saved_games" / "p_CloudData.meta.json"));
    svc::Result<svc::SlotMetadata> opened;
    games().OpenSlot("p_CloudData", [&](const auto& a) { opened = a; });
    tw.Frames(1);
    EXPECT_DOUBLE_EQ(opened.value.playedSeconds, 3600.5);
    EXPECT_EQ(opened.value.description, "Saved at noon");
    // A slot without its side file still opens and reads.
    std::filesystem::remove(tw.dataDir() / "saved_games" / "p_CloudData.meta.json");
    games().OpenSlot("p_CloudData", [&](const auto& a) { opened = a; });
    std::vector<std::uint8_t> bytes;
    games().ReadSlot("p_CloudData", [&](const auto& a) { bytes = a.value; });
    tw.Frames(1);
    EXPECT_TRUE(opened.ok());
    EXPECT_EQ(opened.value.playedSeconds, 0);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{7, 8}));
}
