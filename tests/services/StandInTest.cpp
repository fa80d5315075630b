/*
 * Drives the local cloud, ads and game services through the hub: a test makes a request with a
 * callback, steps frames, and only then checks the answer. Scripts on a service set after how many
 * frames it answers and with which outcome. What has to survive a run is checked by opening a
 * second World on the same data folder or by reading the files in it. Callbacks write into locals
 * by reference, so those locals must outlive the frames in which the answers arrive.
 */
#include <fstream>

#include "engine/core/Files.h"
#include "services/ServiceFixture.h"

using namespace qmhtest;

TEST_F(ServicesTest, AnswersNeverArriveInsideTheCallOnlyInALaterPumpAfterTheirFrames) {
    std::vector<std::string> order;
    // The second argument of Post counts frames and the third seconds. This entry is posted first
    // but waits for two frames, so the one-frame entry below overtakes it.
    hub().queue().Post([&] { order.push_back("two frames"); }, 2);
    hub().queue().Post([&] {
        order.push_back("one frame");
        // Zero frames asked from inside a pump still means the next pump: the entry is missing
        // after frame 1 and comes after "two frames" in frame 2.
        hub().queue().Post([&] { order.push_back("posted while pumping"); }, 0);
    }, 1);
    hub().queue().Post([&] { order.push_back("after a second"); }, 0, 1.0);
    EXPECT_TRUE(order.empty());
    tw.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"one frame"}));
    tw.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"one frame", "two frames", "posted while pumping"}));
    // The two frames so far did not add up to a second, so the timed entry is still waiting. Once
    // it has run, nothing may be left in the queue.
    tw.Seconds(1.0);
    EXPECT_EQ(order.back(), "after a second");
    EXPECT_EQ(hub().queue().Pending(), 0u);
}

TEST_F(ServicesTest, CloudKeepsValuesAtTheirKeyPathsInAFileThatOutlivesTheRun) {
    svc::Status written;
    cloud().SetValue("users/u1/data/coin", 450, [&](const svc::Status& s) { written = s; });
    // nlohmann::json turns two plain strings in braces into an array, which is why the read below
    // can index it with [1]. The null callback shows that a caller may ignore the answer.
    cloud().SetValue("users/u1/data/clearedstage", {"Chapter1_Stage1", "Chapter1_Stage2"}, nullptr);
    tw.Frames(1);
    EXPECT_TRUE(written.ok());
    {
        // A second world plays the next run of the game. tw is still alive here, so the values
        // must have reached the file without waiting for a shutdown.
        eng::World next;
        next.platform().SetDataFolder(tw.dataDir());
        auto& later = *svc::ServiceHub::Of(next).localCloud();
        nlohmann::json read;
        // Reading the parent path returns one object holding both children, though they were
        // written by separate calls.
        later.GetValue("users/u1/data", [&](const svc::Result<nlohmann::json>& r) { read = r.value; });
        next.StepFrames(1);
        EXPECT_EQ(read["coin"], 450);
        EXPECT_EQ(read["clearedstage"][1], "Chapter1_Stage2");
        // Peek answers at once, without a frame, and gives null for a path that was never written.
        EXPECT_TRUE(later.Peek("users/u2").is_null());
    }
}

TEST_F(ServicesTest, ScriptedCloudFailuresLeaveTheStoreUntouchedAndBadPathsAreRefused) {
    struct Case { svc::Outcome outcome; bool answered; };
    for (Case c : {Case{svc::Outcome::Faulted, true}, Case{svc::Outcome::Cancelled, true}, Case{svc::Outcome::Never, false}}) {
        // A script pairs a delay in frames with an outcome. With a delay of 3, nothing may arrive
        // after two frames; the third brings the failure, or still nothing for Never.
        cloud().script.write = {3, c.outcome};
        bool answered = false;
        cloud().SetValue("users/u1/data/coin", 1, [&](const svc::Status& s) { answered = true; EXPECT_FALSE(s.ok()); });
        tw.Frames(2);
        EXPECT_FALSE(answered);
        tw.Frames(1);
        EXPECT_EQ(answered, c.answered);
        // The path has not been written successfully in this test, so null proves that the failed
        // write left no value behind.
        EXPECT_TRUE(cloud().Peek("users/u1/data/coin").is_null());
    }
    // Back to the default script, so that a Faulted answer below comes from the path and not from
    // a scripted failure.
    cloud().script.write = {};
    // Among the refused paths are a step to the parent, an empty segment between two slashes, and
    // a dot or a hash inside a segment.
    for (const char* bad : {"users/../x", "users//data", "users/a.b", "users/a#b", ""}) {
        svc::Status s;
        cloud().SetValue(bad, 1, [&](const svc::Status& r) { s = r; });
        tw.Frames(1);
        EXPECT_EQ(s.outcome, svc::Outcome::Faulted) << bad;
    }
}

TEST_F(ServicesTest, CloudAccountsAreSignedOutByDefaultRememberedAndKeepNoPasswordInClear) {
    EXPECT_FALSE(cloud().CurrentUser());
    svc::Result<svc::CloudUser> made;
    cloud().CreateAccount("player@example.com", "hunter22", [&](const auto& r) { made = r; });
    tw.Frames(1);
    ASSERT_TRUE(made.ok());
    // Creating an account also signs it in, with no separate SignIn call.
    ASSERT_TRUE(cloud().CurrentUser());
    EXPECT_EQ(cloud().CurrentUser()->uid, made.value.uid);
    auto authFile = eng::files::ReadText(tw.dataDir() / "cloud_auth.json");
    ASSERT_TRUE(authFile);
    EXPECT_EQ(authFile->find("hunter22"), std::string::npos);
    // Neither the user id nor the address may show up in the log, even though the account file
    // needs both to find the account again.
    EXPECT_FALSE(tw.Logged(made.value.uid));
    EXPECT_FALSE(tw.Logged("player@example.com"));

    cloud().SignOut();
    svc::Result<svc::CloudUser> wrong, again;
    // The password differs in its last digit only. The refusal must also leave nobody signed in,
    // which is why SignOut comes first.
    cloud().SignIn("player@example.com", "hunter23", [&](const auto& r) { wrong = r; });
    tw.Frames(1);
    EXPECT_EQ(wrong.outcome, svc::Outcome::Faulted);
    EXPECT_FALSE(cloud().CurrentUser());
    cloud().SignIn("player@example.com", "hunter22", [&](const auto& r) { again = r; });
    tw.Frames(1);
    EXPECT_EQ(again.value.uid, made.value.uid);
    {
        eng::World next;
        next.platform().SetDataFolder(tw.dataDir());
        // No frame is stepped in this world: the remembered user is there as soon as the hub is
        // asked.
        auto user = svc::ServiceHub::Of(next).cloud().CurrentUser();
        ASSERT_TRUE(user);
        EXPECT_EQ(user->uid, made.value.uid);
    }
}

TEST_F(ServicesTest, PasswordResetMailSetsANewPasswordOnlyWithTheLatestCode) {
    cloud().CreateAccount("p@example.com", "oldpass1", nullptr);
    tw.Frames(1);
    svc::Status unknown;
    cloud().SendPasswordReset("nobody@example.com", [&](const svc::Status& s) { unknown = s; });
    cloud().SendPasswordReset("p@example.com", nullptr);
    // The second request for the same address replaces the first code, which makes outbox entry 0
    // stale and entry 1 the valid one.
    cloud().SendPasswordReset("p@example.com", nullptr);
    tw.Frames(1);
    EXPECT_TRUE(unknown.ok()) << "the answer does not tell whether the address is registered";
    auto outbox = nlohmann::json::parse(*eng::files::ReadText(tw.dataDir() / "cloud_outbox.json"));
    // Three requests but two mails: the unregistered address was answered like the others and left
    // no entry.
    ASSERT_EQ(outbox.size(), 2u);
    svc::Status stale, fresh;
    // The stale code goes first, so its refusal must not spoil the fresh one. If the stale code
    // were accepted, the password would change as well, so the two statuses are checked
    // separately.
    cloud().ConfirmPasswordReset(outbox[0]["code"], "newpass1", [&](const svc::Status& s) { stale = s; });
    cloud().ConfirmPasswordReset(outbox[1]["code"], "newpass1", [&](const svc::Status& s) { fresh = s; });
    tw.Frames(1);
    EXPECT_FALSE(stale.ok());
    EXPECT_TRUE(fresh.ok());
    svc::Result<svc::CloudUser> in;
    cloud().SignIn("p@example.com", "newpass1", [&](const auto& r) { in = r; });
    tw.Frames(1);
    EXPECT_TRUE(in.ok());
}

TEST_F(ServicesTest, DamagedCloudFileIsSetAsideAndTheStoreStartsEmpty) {
    {
        // The stream is a temporary and closes at the end of the statement, so the broken text is
        // complete on disk before this test first uses cloud().
        std::ofstream(tw.dataDir() / "cloud_db.json") << "{not json";
    }
    EXPECT_TRUE(cloud().Peek("users").is_null());
    EXPECT_TRUE(tw.Logged("cloud_db.json is damaged"));
    // After the damaged file is set aside the store has to keep working, so a normal write and
    // read follow.
    cloud().SetValue("users/u/data/coin", 5, nullptr);
    tw.Frames(1);
    EXPECT_EQ(cloud().Peek("users/u/data/coin"), 5);
}

// Account and mail files whose fields are of the wrong type: those entries
// are left out, a copy is kept, and sign-in, reset and sign-out never throw.
TEST_F(ServicesTest, CloudFilesWithFieldsOfTheWrongTypeAreReadWithoutThem) {
    // Here currentUser is a number, u1 has a number as its email and u2 is an array instead of an
    // object, so no account is left that could sign in.
    const std::string auth = R"({"currentUser": 5, "accounts": {"u1": {"email": 7, "hash": "h", "salt": "s"}, "u2": [1]}})";
    std::ofstream(tw.dataDir() / "cloud_auth.json") << auth;
    std::ofstream(tw.dataDir() / "cloud_outbox.json") << R"([{"to": 1, "code": "c"}, 5])";
    EXPECT_FALSE(cloud().CurrentUser());
    svc::Result<svc::CloudUser> in;
    cloud().SignIn("p@example.com", "secret1", [&](const auto& r) { in = r; });
    // The sign-out is called before the sign-in has been answered, so both run against the damaged
    // data.
    cloud().SignOut();
    tw.Frames(1);
    EXPECT_FALSE(in.ok());
    // The copy must hold the original text character for character, whatever the calls above did
    // to the account file itself.
    EXPECT_EQ(eng::files::ReadText(tw.dataDir() / "cloud_auth.json.bad"), auth);
}

// Counterpart to the damaged files: a missing file is the normal first start, so it gives no
// warning and no .bad copy.
TEST_F(ServicesTest, AFreshDataFolderHasNoCloudFilesAndNothingToComplainAbout) {
    EXPECT_FALSE(cloud().CurrentUser());
    tw.Frames(1);
    EXPECT_FALSE(tw.Logged("wrong shape"));
    EXPECT_FALSE(tw.Logged("cannot keep a copy"));
    EXPECT_FALSE(std::filesystem::exists(tw.dataDir() / "cloud_auth.json.bad"));
}

TEST_F(ServicesTest, RewardedVideoLoadsAfterADelayShowsForSecondsAndPaysUnlessSkipped) {
    ads().script.load = {30, svc::Outcome::Done};
    auto ad = ads().CreateRewardedAd("unit");
    std::vector<std::string> seen;
    ad->events.loaded = [&] { seen.push_back("loaded"); };
    ad->events.opening = [&] { seen.push_back("opening"); };
    ad->events.earnedReward = [&](int) { seen.push_back("reward"); };
    ad->events.closed = [&] { seen.push_back("closed"); };
    ad->Load();
    // 29 frames and then one more pin the load to exactly the thirtieth frame.
    tw.Frames(29);
    EXPECT_FALSE(ad->IsLoaded());
    tw.Frames(1);
    EXPECT_TRUE(ad->IsLoaded());
    ad->Show();
    // Showing uses the ad up at once, before the video has ended, so another show needs a new
    // Load.
    EXPECT_FALSE(ad->IsLoaded());
    // The video runs for about three seconds: at 2.9 it has only opened, and at 3.1 the reward has
    // been paid, before the closed event.
    tw.Seconds(2.9);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opening"}));
    tw.Seconds(0.2);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));

    seen.clear();
    // Cancelled stands for a video the player skipped: it still opens and closes, but earnedReward
    // is not raised. The load delay of 30 frames still applies.
    ads().script.show = {1, svc::Outcome::Cancelled};
    ad->Load();
    tw.Frames(30);
    ad->Show();
    tw.Seconds(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(ServicesTest, RewardedVideoFailuresReportTheirEvents) {
    ads().script.load = {5, svc::Outcome::Faulted};
    auto ad = ads().CreateRewardedAd("unit");
    int failedLoads = 0, failedShows = 0;
    ad->events.failedToLoad = [&](const std::string&) { ++failedLoads; };
    ad->events.failedToShow = [&](const std::string&) { ++failedShows; };
    ad->Load();
    tw.Frames(5);
    EXPECT_EQ(failedLoads, 1);
    EXPECT_FALSE(ad->IsLoaded());
    // The load failed, so there is nothing to show; Show must then report failedToShow instead of
    // staying silent, or a waiting caller would hang.
    ad->Show();
    tw.Frames(1);
    EXPECT_EQ(failedShows, 1);
    ad.reset();  // answers of a released ad are dropped
    tw.Frames(60);
}

TEST_F(ServicesTest, GameServicesSignInIsRememberedAndSlotsAreFiles) {
    games().Activate(true);
    EXPECT_FALSE(games().IsAuthenticated());
    games().script.signIn = {2, svc::Outcome::Faulted};
    bool refused = true;
    games().Authenticate([&](bool ok) { refused = !ok; });
    tw.Frames(2);
    EXPECT_TRUE(refused);
    games().script.signIn = {};
    // With the default script one frame is enough, and the null callback means the result is read
    // from IsAuthenticated instead.
    games().Authenticate(nullptr);
    tw.Frames(1);
    ASSERT_TRUE(games().IsAuthenticated());

    games().WriteSlot("local-player_CloudData", {1, 2, 3}, nullptr);
    svc::Status bad;
    games().WriteSlot("../escape", {9}, [&](const svc::Status& s) { bad = s; });
    tw.Frames(1);
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(std::filesystem::exists(tw.dataDir() / "escape.slot"));
    {
        eng::World next;
        next.platform().SetDataFolder(tw.dataDir());
        auto& later = svc::ServiceHub::Of(next).gameServices();
        // Activate alone brings the sign-in back in the new world; Authenticate is not called
        // again.
        later.Activate(true);
        EXPECT_TRUE(later.IsAuthenticated());
        std::vector<std::uint8_t> bytes;
        // The slot was written under the literal name local-player_CloudData, so this read finds
        // it only if UserId() returns local-player.
        later.ReadSlot(later.UserId() + "_CloudData", [&](const auto& r) { bytes = r.value; });
        next.StepFrames(1);
        EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    }
}

TEST_F(ServicesTest, SignUpAndSignInFollowTheStandInsAccountRules) {
    // The cost of a password hash grows with its rounds, and this test makes many accounts; 1000
    // rounds keep it quick, against the 20000 used when nothing is set.
    cloud().hashIterations = 1000;
    cloud().CreateAccount("taken@example.com", "secret1", nullptr);
    tw.Frames(1);
    struct Case { const char* email; const char* password; bool ok; };
    // The refusals include a missing @, nothing before or after it, two of them, a space in the
    // name, a five-character password and an address already in use.
    const Case cases[] = {
        {"new@example.com", "secret1", true},      {"no-at.example.com", "secret1", false},
        {"@example.com", "secret1", false},        {"name@", "secret1", false},
        {"a@b@example.com", "secret1", false},     {"my name@example.com", "secret1", false},
        {"short@example.com", "12345", false},     {"taken@example.com", "secret1", false},
        {"", "secret1", false},
    };
    for (const Case& c : cases) {
        svc::Result<svc::CloudUser> r;
        // Never is not a success, so the accepted case passes only if the callback really ran.
        r.outcome = svc::Outcome::Never;
        cloud().CreateAccount(c.email, c.password, [&](const auto& a) { r = a; });
        tw.Frames(1);
        EXPECT_EQ(r.ok(), c.ok) << c.email << " / " << c.password;
        if (c.ok) EXPECT_EQ(cloud().CurrentUser()->uid, r.value.uid) << "a new account becomes the current user";
    }
    // One error for an unknown address and a wrong password.
    svc::Result<svc::CloudUser> unknown, wrong;
    cloud().SignIn("nobody@example.com", "secret1", [&](const auto& a) { unknown = a; });
    cloud().SignIn("taken@example.com", "secret2", [&](const auto& a) { wrong = a; });
    tw.Frames(1);
    EXPECT_FALSE(unknown.ok());
    EXPECT_FALSE(wrong.ok());
    // Equal error texts keep a caller from learning which addresses are registered.
    EXPECT_EQ(unknown.error, wrong.error);
}

TEST_F(ServicesTest, PasswordsAreSaltedHashesWithTheirCountAndOldAccountsStillSignIn) {
    cloud().hashIterations = 1000;
    cloud().CreateAccount("a@example.com", "samepass", nullptr);
    cloud().CreateAccount("b@example.com", "samepass", nullptr);
    tw.Frames(1);
    auto auth = nlohmann::json::parse(*eng::files::ReadText(tw.dataDir() / "cloud_auth.json"));
    std::vector<std::string> hashes;
    for (auto& [id, account] : auth["accounts"].items()) {
        hashes.push_back(account["hash"]);
        // The round count is stored with the account, so a later change of hashIterations does not
        // lock out existing accounts.
        EXPECT_EQ(account["iterations"], 1000);
    }
    ASSERT_EQ(hashes.size(), 2u);
    // Both accounts use the same password; only a salt of their own makes the hashes differ.
    EXPECT_NE(hashes[0], hashes[1]);
    const std::string text = auth.dump();
    EXPECT_EQ(text.find("samepass"), std::string::npos);
    // An account written before counts were kept was hashed with 20000 rounds.
    TestWorld old;
    // hashIterations is left alone in this world, so the account gets the default count, which the
    // ASSERT below confirms as 20000.
    auto& oldCloud = *svc::ServiceHub::Of(old.world()).localCloud();
    oldCloud.CreateAccount("old@example.com", "oldpass1", nullptr);
    old.Frames(1);
    auto oldAuth = nlohmann::json::parse(*eng::files::ReadText(old.dataDir() / "cloud_auth.json"));
    for (auto& [id, account] : oldAuth["accounts"].items()) {
        ASSERT_EQ(account["iterations"], 20000);
        // account refers into oldAuth, so erasing here changes the document that is written back.
        // Without the field, sign-in has to fall back to 20000 rounds to get the same hash.
        account.erase("iterations");
    }
    std::ofstream(old.dataDir() / "cloud_auth.json") << oldAuth.dump();
    // A new world is needed so that the account is read from the edited file.
    eng::World next;
    next.platform().SetDataFolder(old.dataDir());
    svc::Result<svc::CloudUser> in;
    svc::ServiceHub::Of(next).cloud().SignIn("old@example.com", "oldpass1", [&](const auto& r) { in = r; });
    next.StepFrames(1);
    EXPECT_TRUE(in.ok());
}

TEST_F(ServicesTest, APasswordResetAnswersDoneForAnyWellFormedAddressAndMailsOnlyAccounts) {
    cloud().hashIterations = 1000;
    cloud().CreateAccount("p@example.com", "oldpass1", nullptr);
    tw.Frames(1);
    struct Case { const char* to; bool ok; size_t mails; };
    // The mails column is the total in the outbox after the case, not the number added by it. That
    // works because only the last case sends one.
    const Case cases[] = {{"", false, 0}, {"not-an-address", false, 0}, {"nobody@example.com", true, 0},
                          {"p@example.com", true, 1}};
    for (const Case& c : cases) {
        svc::Status s;
        s.outcome = svc::Outcome::Never;
        cloud().SendPasswordReset(c.to, [&](const svc::Status& r) { s = r; });
        tw.Frames(1);
        EXPECT_EQ(s.ok(), c.ok) << c.to;
        auto text = eng::files::ReadText(tw.dataDir() / "cloud_outbox.json");
        // No outbox file counts as zero mails, as before the first one is sent.
        size_t mails = text ? nlohmann::json::parse(*text).size() : 0;
        EXPECT_EQ(mails, c.mails) << c.to;
    }
    EXPECT_FALSE(tw.Logged("p@example.com"));
    EXPECT_FALSE(tw.Logged("nobody@example.com"));
}

TEST_F(ServicesTest, CloudReadinessFollowsTheNetworkAndItsSetting) {
    struct Case { bool reachable, switchedOff; svc::Readiness expect; };
    // Either cause alone makes the cloud unavailable: no network with the setting untouched, or
    // the setting with the network up.
    for (Case c : {Case{true, false, svc::Readiness::Available}, Case{false, false, svc::Readiness::Unavailable},
                   Case{true, true, svc::Readiness::Unavailable}}) {
        tw.world().platform().internetReachable = c.reachable;
        cloud().unavailable = c.switchedOff;
        // An empty optional tells "not answered yet" apart from an answer of Unavailable.
        std::optional<svc::Readiness> got;
        cloud().CheckDependencies([&](svc::Readiness r) { got = r; });
        EXPECT_FALSE(got) << "answers on a later frame";
        tw.Frames(1);
        EXPECT_EQ(got, c.expect);
    }
    tw.world().platform().internetReachable = true;
    cloud().SetAnalyticsCollection(true);
    EXPECT_TRUE(tw.Logged("analytics: collection on"));
}

// The shipped settings name the database only: no service-account key,
// its file, e-mail or password, which would let anyone holding the build act as the server.
TEST_F(ServicesTest, TheShippedSettingsHoldNoServerCredentials) {
    auto text = eng::files::ReadText(std::filesystem::path(QMH_SOURCE_DIR) / "assets" / "settings.json");
    ASSERT_TRUE(text);
    auto settings = nlohmann::json::parse(*text);
    EXPECT_TRUE(settings.contains("cloudDatabaseUrl"));
    for (auto& [key, value] : settings.items()) {
        std::string k = key;
        // Keys are compared in lower case, so ServiceAccountFile becomes serviceaccountfile and
        // matches serviceaccount. The unsigned char matters because std::tolower is undefined for
        // negative values.
        std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        for (const char* word : {"serviceaccount", "p12", "keyfile", "password", "credential", "privatekey", "secret"})
            EXPECT_EQ(k.find(word), std::string::npos) << key;
        if (value.is_string()) EXPECT_EQ(value.get<std::string>().find("BEGIN PRIVATE KEY"), std::string::npos) << key;
    }
}
