// A start that finds everything in place writes nothing, and a stage scene
// that cannot be loaded leads back to the stage selection with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

#include "CoreFixture.h"
#include "ui/MessagePop.h"

using namespace qmhtest;
namespace fs = std::filesystem;

namespace {

// Identifies one written state of a file. Writing in place changes the modification time, while
// replacing the file by a new one changes the inode, so either way of saving shows up.
struct Stamp {
    ino_t inode;
    std::int64_t mtimeNs;
    bool operator==(const Stamp&) const = default;
};
// Takes the direct entries of the folder only. Changes inside a subfolder show at most as a new
// time on that subfolder.
std::map<std::string, Stamp> Stamps(const fs::path& dir) {
    std::map<std::string, Stamp> out;
    for (auto& e : fs::directory_iterator(dir)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        // Nanoseconds are kept so that two writes within the same second still differ. 1.7e9
        // seconds become 1.7e18, which fits in 64 bits.
        out[e.path().filename().string()] = {st.st_ino, std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    return out;
}

TEST(SecondStart, FindingEverythingInPlaceWritesNoFile) {
    fs::path kept = MakeTempFolder("qmh_second_start");
    {
        Booted first;
        first.ToTitle();
        ASSERT_EQ(first.tw.world().ActiveScene()->Name(), "Title");
        // Copied while the first game still exists, because the second one has to start from files
        // that outlive it.
        fs::copy(first.tw.dataDir(), kept, fs::copy_options::recursive);
    }
    // Stamped after the copy, since copying creates new files with inodes of their own.
    auto before = Stamps(kept);
    // Guards against a vacuous pass: two empty folders would compare equal as well.
    ASSERT_GE(before.size(), 7u);
    {
        // Created without booting, so the data folder can be pointed at the kept files before
        // anything reads or writes there.
        Booted second("en", false);
        second.tw.world().platform().SetDataFolder(kept);
        second.Boot();
        second.ToTitle();
        ASSERT_EQ(second.tw.world().ActiveScene()->Name(), "Title");
        // Proves that the second start really used the kept folder. Otherwise unchanged stamps
        // would say nothing.
        EXPECT_EQ(SaveLoadData::persistentDataPath, kept.string());
    }
    // Comparing whole maps also catches files that were added or removed.
    EXPECT_EQ(Stamps(kept), before);
    fs::remove_all(kept);
}

// A pack whose scenes are the real ones, but one stage cut in half.
fs::path PackWithCutStage(const std::string& stage) {
    fs::path real = fs::path(QMH_SOURCE_DIR) / "assets";
    fs::path pack = MakeTempFolder("qmh_cut_pack");
    // Everything except Scenes is linked to the real assets. Scenes must be a real folder here,
    // because one of its files differs.
    for (auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "Scenes") fs::create_symlink(e.path(), pack / e.path().filename());
    fs::create_directory(pack / "Scenes");
    for (auto& e : fs::directory_iterator(real / "Scenes")) {
        auto name = e.path().filename().string();
        if (name != stage + ".scene.json") {
            fs::create_symlink(e.path(), pack / "Scenes" / name);
            continue;
        }
        // Half of the text leaves the outer JSON object unclosed, so the scene cannot be parsed.
        auto text = eng::files::ReadText(e.path()).value_or("");
        std::ofstream(pack / "Scenes" / name) << text.substr(0, text.size() / 2);
    }
    return pack;
}

TEST(StageLoad, ACutStageSceneLeadsBackToTheStageSelectionWithAMessage) {
    fs::path pack = PackWithCutStage("Chapter0_Stage1");
    {
        Booted b("en", false);
        b.tw.world().assets().SetRoot(pack);
        b.Boot();
        b.ToTitle();
        // Taken after the title is reached, so that only writes made by the failed load can make a
        // difference.
        auto progressBefore = b.FileBytes(SaveLoadData::dataFile_v2);
        QMCore::Get<SceneLoadManager>()->SceneLoadAsyncSingleLoading("Chapter0_Stage1", EGameFlow::Stage);
        GlobalUI* ui = nullptr;
        // Polls for at most 1200 frames until the stage selection is active and the message is
        // open. On a timeout the loop simply ends and the expectations below report what is
        // missing.
        for (int i = 0; i < 1200; ++i) {
            b.tw.Frames(1);
            ui = GlobalUI::instance.get();
            if (b.tw.world().ActiveScene()->Name() == "StageSelect" && ui && ui->IsOpen(EPopUpType::MessagePopup)) break;
        }
        EXPECT_EQ(b.tw.world().ActiveScene()->Name(), "StageSelect");
        ASSERT_TRUE(ui);
        EXPECT_TRUE(ui->IsOpen(EPopUpType::MessagePopup));
        EXPECT_EQ(ui->Entry(EPopUpType::MessagePopup)->GetComponent<MessagePop>()->shownMessage,
                  "The stage could not be loaded.\nYour saved progress is unchanged.");
        EXPECT_TRUE(b.tw.Logged("stage scene \"Chapter0_Stage1\" failed to load"));
        EXPECT_EQ(b.state().GetCurrentGameFlow(), EGameFlow::StageSelect);
        EXPECT_EQ(b.FileBytes(SaveLoadData::dataFile_v2), progressBefore);
    }
    fs::remove_all(pack);
}

}  // namespace
