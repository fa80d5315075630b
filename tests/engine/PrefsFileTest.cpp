// The preference store's file: whatever sits there, the run goes on with
// defaults and nothing the player had is lost without a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "engine/core/Files.h"
#include "harness/TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace fs = std::filesystem;

namespace {

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qmhtest::MakeTempFolder("qmh_prefs");
        file_ = dir_ / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Get(const fs::path& p) { return eng::files::ReadText(p).value_or("<none>"); }
    fs::path dir_, file_;
};

TEST_F(PrefsFile, DamagedStoresAreSetAsideAndTheRunGoesOn) {
    // Each row puts something unusable at the store's path. Opening a pipe for reading would block
    // until a writer came, so it must be recognised before it is read. The large file is one byte
    // over the limit, 4194305 bytes.
    struct Case { const char* name; std::function<void()> plant; } cases[] = {
        {"a folder", [&] { fs::create_directory(file_); }},
        {"a pipe", [&] { mkfifo(file_.c_str(), 0600); }},
        {"over 4 MiB", [&] { std::ofstream{file_}; fs::resize_file(file_, (4u << 20) + 1); }},
        {"nested 100000 deep", [&] { std::ofstream(file_) << "{\"a\":" << std::string(100000, '[') << std::string(100000, ']') << "}"; }},
        {"cut short", [&] { std::ofstream(file_) << "{\"Language\":\"Kor"; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file_);
        // A copy left by the row before would satisfy the check for a set-aside file, so it is
        // cleared too.
        fs::remove_all(dir_ / "prefs.json.bad");
        c.plant();
        eng::Platform p;
        p.SetDataFolder(dir_);
        EXPECT_EQ(p.GetString("Language", "none"), "none");
        // Looks at the directory entry itself without opening it, which also works for the pipe
        // and the folder.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ / "prefs.json.bad")));
        p.SetString("Language", "Korean");
        EXPECT_EQ(Get(file_), "{\n \"Language\": \"Korean\"\n}");
    }
}

TEST_F(PrefsFile, AFolderThatCannotBeMovedIsNeverWrittenOver) {
    fs::create_directory(file_);
    // The set-aside name is already taken by a file, and a folder cannot be renamed onto a file.
    std::ofstream(dir_ / "prefs.json.bad") << "older";
    eng::Platform p;
    p.SetDataFolder(dir_);
    p.SetString("Language", "Korean");
    EXPECT_EQ(p.GetString("Language"), "Korean");  // kept in memory for the run
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_EQ(Get(dir_ / "prefs.json.bad"), "older");
}

TEST_F(PrefsFile, AValueOfTheWrongTypeIsCopiedAsideBeforeTheNextWrite) {
    // Two values do not suit the getters used below, a number read as a string and one too large
    // for an int; the third is good.
    const std::string original = R"({"Language": 5, "Volume": 1e300, "Other": "kept"})";
    std::ofstream(file_) << original;
    eng::Platform p;
    p.SetDataFolder(dir_);
    EXPECT_EQ(p.GetString("Language", "English"), "English");
    EXPECT_EQ(p.GetInt("Volume", 3), 3);
    EXPECT_EQ(p.GetString("Other"), "kept");
    // Reading alone leaves the folder as it was. The copy is made by the first write, which would
    // otherwise lose the values that could not be read.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.bad"));
    p.SetString("Language", "Korean");
    EXPECT_EQ(Get(dir_ / "prefs.json.bad"), original);
    // A second instance reads from disk, so this checks what was saved, not what the first one
    // holds in memory.
    eng::Platform again;
    again.SetDataFolder(dir_);
    EXPECT_EQ(again.GetString("Language"), "Korean");
    EXPECT_EQ(again.GetString("Other"), "kept");
}

TEST_F(PrefsFile, ALinkInPlaceOfTheStoreIsReadButNeverWrittenThrough) {
    auto outside = dir_ / "outside.json";
    std::ofstream(outside) << R"({"Language": "Japanese"})";
    fs::create_directory(dir_ / "data");
    fs::create_symlink(outside, dir_ / "data" / "prefs.json");
    eng::Platform p;
    p.SetDataFolder(dir_ / "data");
    EXPECT_EQ(p.GetString("Language"), "Japanese");
    p.SetString("Language", "Korean");
    // The write puts a regular file in place of the link, so the file it pointed to keeps its old
    // text.
    EXPECT_EQ(Get(outside), R"({"Language": "Japanese"})");
    EXPECT_FALSE(fs::is_symlink(dir_ / "data" / "prefs.json"));
}

}  // namespace
