// What the qmh command refuses before it plays: bad values on the command
// line and in scripts (exit 2 with the line), and a data folder in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

#include "app/App.h"
#include "engine/core/Platform.h"
#include "harness/TestWorld.h"

namespace fs = std::filesystem;

// The longest wait is 86400 seconds, a day, and 5184000 frames are the same day at 60 frames a
// second. Each bad value for these is one step beyond.
TEST(ScriptChecks, DurationsAndShotNamesAreRefusedWhileParsing) {
    struct Case { const char* src; const char* error; };
    // 1e300 is a valid double but far over the limit, 1e999 does not fit a double at all, and
    // -2147483649 is one below the 32-bit range. The leading newline in the second case proves
    // that blank lines count towards the line number.
    const Case bad[] = {
        {"wait 86401", "line 1: the duration"},
        {"\nframes 5184001", "line 2: the duration"},
        {"drag 1 2 3 4 90000", "line 1: the duration"},
        {"wait 1e300", "line 1: the duration"},
        {"wait 1e999", "line 1"},
        {"frames -2147483649", "line 1"},
        {"wait nan", "line 1"},
        {"shot ../outside", "line 1: shot name"},
        {"shot a/b", "line 1: shot name"},
        {"shot a\\b", "line 1: shot name"},
    };
    for (auto& c : bad) {
        auto r = qmh::ParseScript(c.src);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.src << " -> " << r.error;
    }
    // The limits themselves are accepted, and a shot name may hold dashes and dots as long as it
    // has no path separator.
    for (const char* ok : {"wait 86400", "frames 5184000", "drag 0 0 1 1 86400", "shot room-1.first"})
        EXPECT_TRUE(qmh::ParseScript(ok).error.empty()) << ok;
}

TEST(CommandLineChecks, SizesAndEmptyValuesAreRefused) {
    // Sides of 63 and 16385 are one outside the range. The others show that the whole text must be
    // two plain numbers joined by a small x, with no sign, space or trailing character.
    for (const char* size : {"63x720", "1280x63", "16385x720", "1280x16385", "1280x720x", " 1280x720", "+800x600",
                             "-800x600", "800x-600", "800X600", "x600", "800x", "99999999999x600"})
        EXPECT_FALSE(qmh::ParseArgs({"--size", size}).error.empty()) << size;
    // Takes the smallest width and the largest height together, so both limits are shown to be
    // inclusive.
    auto p = qmh::ParseArgs({"--size", "64x16384"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_EQ(p.options.width, 64);
    EXPECT_EQ(p.options.height, 16384);
    EXPECT_FALSE(qmh::ParseArgs({"--data-dir", ""}).error.empty());
    EXPECT_FALSE(qmh::ParseArgs({"--scene", ""}).error.empty());
}

// Runs the whole app in this process on a new folder per test. Scripts go in root_, beside data_
// and not in it, so a listing of data_ shows only what the runs put there.
class RunChecks : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = qmhtest::MakeTempFolder("qmh_run");
        data_ = root_ / "data";
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(root_); }
    int Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--data-dir", data_.string(), "--assets",
                                         std::string(QMH_SOURCE_DIR) + "/assets"};
        args.insert(args.end(), extra.begin(), extra.end());
        return qmh::RunApp(args);
    }
    fs::path root_, data_;
};

TEST_F(RunChecks, ScriptsThatAreNoReadableFileExitTwo) {
    fs::create_directory(root_ / "folder.qmhs");
    // Nothing ever writes to this pipe, and opening it for reading in the ordinary way would
    // block. The command has to refuse it by its kind before it reads.
    mkfifo((root_ / "pipe.qmhs").c_str(), 0600);
    // The link leads to a folder, so the check has to judge what the link points at.
    fs::create_symlink(root_ / "folder.qmhs", root_ / "link.qmhs");
    for (const char* name : {"folder.qmhs", "pipe.qmhs", "link.qmhs", "missing.qmhs"})
        EXPECT_EQ(Run({"--script", (root_ / name).string()}), 2) << name;
}

TEST_F(RunChecks, ASecondRunOnALockedDataFolderExitsTwoAndTouchesNothing) {
    // Held by pointer so that the test can end this first owner, and with it the lock, before the
    // second one goes out of scope.
    auto first = std::make_unique<eng::Platform>();
    first->SetDataFolder(data_);
    ASSERT_TRUE(first->LockDataFolder());
    std::ofstream(data_ / "qmh_data.bin") << "progress";
    auto before = fs::last_write_time(data_ / "qmh_data.bin");
    std::set<std::string> names;
    // Listed after the lock is taken, so a file that locking itself may create is already among
    // the names.
    for (auto& e : fs::directory_iterator(data_)) names.insert(e.path().filename().string());

    std::ofstream(root_ / "s.qmhs") << "quit\n";
    eng::log::Clear();
    EXPECT_EQ(Run({"--script", (root_ / "s.qmhs").string()}), 2);

    std::set<std::string> after;
    for (auto& e : fs::directory_iterator(data_)) after.insert(e.path().filename().string());
    // The names reveal files added or removed by the refused run, and the write time below reveals
    // a progress file rewritten in place.
    EXPECT_EQ(after, names);
    EXPECT_EQ(fs::last_write_time(data_ / "qmh_data.bin"), before);

    // The lock is held for as long as the first run lives, and no longer.
    eng::Platform second;
    second.SetDataFolder(data_);
    EXPECT_FALSE(second.LockDataFolder());
    first.reset();
    EXPECT_TRUE(second.LockDataFolder());
}
