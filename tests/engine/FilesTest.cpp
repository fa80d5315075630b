// The one file read and the atomic write against what may sit where a file
// belongs: folders, pipes, devices, huge files and planted links.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Files.h"
#include "harness/TestWorld.h"

namespace fs = std::filesystem;
using eng::files::ReadResult;

namespace {

// Runs the file functions against real links, pipes, folders and devices in a temporary folder
// made before and removed after each test. The code under test works in a data folder, while a
// victim file sits one level above it as the target of planted links. After a write or a cleanup,
// the tests compare the exact set of names left in the data folder, and where links were planted,
// the victim's text. Contents are read back with the engine's own reader, so the write tests
// depend on reading too.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = qmhtest::MakeTempFolder("qmh_files");
        dir_ = root_ / "data";
        fs::create_directories(dir_);
        victim_ = root_ / "victim.txt";
        Put(victim_, "precious");
    }
    void TearDown() override { fs::remove_all(root_); }
    static void Put(const fs::path& p, std::string_view bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    static std::string Get(const fs::path& p) { return eng::files::ReadText(p).value_or("<none>"); }
    // Lists one level, with files, folders and links alike. Directory order is unspecified, so a
    // set makes the comparison stable, and an exact match catches leftovers as well as wrong
    // removals.
    std::set<std::string> Names() const {
        std::set<std::string> n;
        for (auto& e : fs::directory_iterator(dir_)) n.insert(e.path().filename().string());
        return n;
    }
    fs::path root_, dir_, victim_;
};

TEST_F(FilesTest, ReadReportsWhatSitsWhereAFileBelongs) {
    auto p = dir_ / "f";
    struct Case {
        const char* name;
        std::function<void()> plant;
        // The largest size accepted, inclusive: ten bytes pass a cap of 10, eleven are Damaged.
        size_t cap;
        ReadResult::Status status;
    } cases[] = {
        {"a plain file", [&] { Put(p, "0123456789"); }, 10, ReadResult::Status::Ok},
        {"nothing", [] {}, 10, ReadResult::Status::Missing},
        {"a link to nothing", [&] { fs::create_symlink(root_ / "gone", p); }, 10, ReadResult::Status::Missing},
        {"a folder", [&] { fs::create_directory(p); }, 10, ReadResult::Status::Damaged},
        {"a link to a folder", [&] { fs::create_symlink(root_, p); }, 10, ReadResult::Status::Damaged},
        {"a pipe nobody writes", [&] { mkfifo(p.c_str(), 0600); }, 10, ReadResult::Status::Damaged},
        {"a device", [&] { fs::create_symlink("/dev/zero", p); }, 10, ReadResult::Status::Damaged},
        {"one byte over the cap", [&] { Put(p, "0123456789A"); }, 10, ReadResult::Status::Damaged},
        {"100 MB", [&] {
             int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0600);
             // Sets the length to 100 * 1048576 = 104857600 bytes without writing them. A failed
             // ASSERT returns from this lambda only, not from the test.
             ASSERT_EQ(::ftruncate(fd, 100 << 20), 0);
             ::close(fd);
         }, eng::files::kAssetFileCap, ReadResult::Status::Damaged},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a link itself, not its target. Without this, the case after the device would
        // write its bytes through the link to /dev/zero.
        fs::remove_all(p);
        c.plant();
        // Opening a pipe for reading normally waits for a writer, so a reader that did so would
        // hang here instead of failing.
        auto r = eng::files::Read(p, c.cap);
        EXPECT_EQ(r.status, c.status) << r.why;
        if (c.status != ReadResult::Status::Ok) {
            EXPECT_TRUE(r.bytes.empty());
            EXPECT_FALSE(r.why.empty());
        } else {
            EXPECT_EQ(r.bytes, "0123456789");
        }
    }
}

TEST_F(FilesTest, WritesNeverFollowPlantedLinks) {
    auto p = dir_ / "save.bin";
    // The old fixed temporary name, and the target itself, point outside.
    fs::create_symlink(victim_, dir_ / "save.bin.tmp");
    fs::create_symlink(victim_, p);
    ASSERT_TRUE(eng::files::WriteAtomic(p, std::string("new bytes")));
    EXPECT_EQ(Get(victim_), "precious");
    EXPECT_FALSE(fs::is_symlink(p));
    EXPECT_EQ(Get(p), "new bytes");
    // Mode 0600. Permissions are read through links, so this speaks of the saved file itself only
    // because p was just shown to be no link.
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The link under the old temporary name is neither used nor removed.
    EXPECT_EQ(Names(), (std::set<std::string>{"save.bin", "save.bin.tmp"}));
}

TEST_F(FilesTest, AFailedWriteRemovesOnlyItsOwnTemporary) {
    auto p = dir_ / "save.bin";
    fs::create_directory(p);  // nothing can be renamed over a folder
    // Looks like a temporary but belongs to another write, so cleanup after a failure must go by
    // the exact name, not by a pattern.
    Put(dir_ / "save.bin.tmp-abc123", "an earlier run's");
    EXPECT_FALSE(eng::files::WriteAtomic(p, std::string("bytes")));
    EXPECT_TRUE(fs::is_directory(p));
    EXPECT_EQ(Names(), (std::set<std::string>{"save.bin", "save.bin.tmp-abc123"}));
}

TEST_F(FilesTest, SameBytesLeaveTheFileAsItIs) {
    auto p = dir_ / "save.bin";
    ASSERT_TRUE(eng::files::WriteAtomic(p, std::string("same")));
    // Replacing a file by rename gives the path another inode. With equal bytes, the contents
    // alone could not show whether a rewrite took place.
    auto inode = [&] {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_ino;
    };
    auto first = inode();
    ASSERT_TRUE(eng::files::WriteAtomic(p, std::string("same")));
    EXPECT_EQ(inode(), first);
    ASSERT_TRUE(eng::files::WriteAtomic(p, std::string("other")));
    EXPECT_NE(inode(), first);
    EXPECT_EQ(Get(p), "other");
}

TEST_F(FilesTest, StaleTemporariesGoAndNothingElse) {
    Put(dir_ / "qmh_data.bin", "kept");
    Put(dir_ / "qmh_data.bin.tmp-k3x9q0", "half");
    fs::create_symlink(victim_, dir_ / "qmh_opdata.bin.tmp");
    fs::create_directory(dir_ / "folder.tmp-aaaaaa");
    Put(dir_ / "notes.tmp-long-name", "kept");
    // The two are the file ending in k3x9q0 and the link ending in plain .tmp. The folder stays
    // although its name fits, and the notes file stays because its ending is longer than six
    // characters.
    EXPECT_EQ(eng::files::RemoveStaleTemporaries(dir_), 2);
    EXPECT_EQ(Names(), (std::set<std::string>{"qmh_data.bin", "folder.tmp-aaaaaa", "notes.tmp-long-name"}));
    EXPECT_EQ(Get(victim_), "precious");
}

TEST_F(FilesTest, SetAsideMovesFoldersTooAndReportsWhatCannotMove) {
    auto p = dir_ / "prefs.json";
    fs::create_directory(p);
    EXPECT_EQ(eng::files::SetAside(p), dir_ / "prefs.json.bad");
    EXPECT_TRUE(fs::is_directory(dir_ / "prefs.json.bad"));
    // A folder cannot replace the file kept by an earlier run.
    fs::create_directory(p);
    // The first move left a folder under this name, which must go before a plain file can take it.
    fs::remove_all(dir_ / "prefs.json.bad");
    Put(dir_ / "prefs.json.bad", "older");
    // An empty path reports the failure, and the folder must still be in its old place.
    EXPECT_TRUE(eng::files::SetAside(p).empty());
    EXPECT_TRUE(fs::is_directory(p));
}

}  // namespace
