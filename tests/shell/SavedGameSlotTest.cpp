// The game-services saved-game slot over a booted game: what a save stores,
// what a load replaces, and damaged slots that replace nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Files.h"
#include "engine/serial/NrbfWriter.h"
#include "meta/GameServicesManager.h"
#include "save/SaveLoadData.h"
#include "shell/ShellFixture.h"

using namespace qmhtest;

namespace {

// Saves to and loads from the saved-game slot, comparing the slot file, the progress in memory and
// the local save. Both operations finish over later frames and report through the shared string
// QMCore::errMsg, which the tests poll. It has to be cleared before an operation whose report is
// compared, as the constructor does after booting. PutSlot replaces the slot file directly, so a
// load can meet content that the game never saved.
struct Slot : Shell {
    Slot() {
        ToMainMenu();
        QMCore::errMsg.clear();
    }
    std::filesystem::path File(const char* ext) {
        return tw.dataDir() / "saved_games" / ("local-player_CloudData" + std::string(ext));
    }
    void PutSlot(const std::vector<std::uint8_t>& bytes) {
        // A slot may be put in place before anything was saved, when the folder need not exist
        // yet.
        std::filesystem::create_directories(File(".slot").parent_path());
        eng::files::WriteAtomic(File(".slot"), bytes);
    }
    CloudSavedData Record(const std::vector<std::string>& stages, int coin) {
        CloudSavedData d;
        d.playingData.savedGameData.clearedStageData = stages;
        d.validateData.coin = coin;
        return d;
    }
};

}  // namespace

TEST(SavedGameSlot, ASaveStoresBothRecordsAndALoadReplacesOnlyTheProgressInMemory) {
    Slot s;
    ASSERT_TRUE(GameServicesManager::instance->bLogin());
    s.state().SaveStageClear("Chapter0_Stage1");
    // Read after the stage clear, so it is the balance at the moment of saving.
    const int coins = s.state().currentCoin();
    s.state().CloudSaveGame();
    ASSERT_GE(s.Until([] { return QMCore::errMsg.find("SComplete ") != std::string::npos; }, 30), 0);
    EXPECT_FALSE(GameServicesManager::instance->onCloudSaved);
    auto bytes = eng::files::ReadBytes(s.File(".slot"));
    ASSERT_TRUE(bytes);
    auto stored = SaveLoadData::DeserializeCloudData(*bytes);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->playingData.savedGameData.clearedStageData, std::vector<std::string>{"Chapter0_Stage1"});
    EXPECT_EQ(stored->validateData.coin, coins);
    auto meta = nlohmann::json::parse(*eng::files::ReadText(s.File(".meta.json")));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(meta["description"].get<std::string>().rfind("Saved at ", 0), 0u);

    // The slot now holds other progress and another wallet; a load takes only the progress.
    s.PutSlot(SaveLoadData::SerializeCloudData(s.Record({"Chapter0_Stage1", "Chapter0_Stage2"}, 9999)));
    // The save's own report is still in the string. Left there, it would spoil the exact
    // comparison below.
    QMCore::errMsg.clear();
    s.state().CloudLoadGame();
    ASSERT_GE(s.Until([] { return QMCore::errMsg.find("savePlay ") != std::string::npos; }, 30), 0);
    EXPECT_EQ(QMCore::errMsg, "SComplete savePlay ");
    EXPECT_TRUE(GameServicesManager::instance->onCloudLoaded);
    EXPECT_EQ(s.state().GetSavedGameData().clearedStageData.size(), 2u);
    // The slot's wallet holds 9999, so an unchanged balance shows that the load left that record
    // aside.
    EXPECT_EQ(s.state().currentCoin(), coins);
    EXPECT_EQ(SaveLoadData::LoadData().savedGameData.clearedStageData, std::vector<std::string>{"Chapter0_Stage1"})
        << "nothing is written to the local files";
}

TEST(SavedGameSlot, DamagedSlotsEndTheLoadWithLFail2AndReplaceNothing) {
    Slot s;
    s.state().SaveStageClear("Chapter0_Stage1");
    // The slot names a stage that the running game has not cleared, so a damaged slot that was
    // accepted would show in the progress.
    const auto good = SaveLoadData::SerializeCloudData(s.Record({"Chapter9_Stage9"}, 5));
    CloudSavedData old = s.Record({"Chapter9_Stage9"}, 5);
    old.playingData.fileVersion = 907;
    CloudSavedData negative = s.Record({"Chapter9_Stage9"}, -5);
    struct Case { const char* what; std::vector<std::uint8_t> bytes; };
    // The first row keeps half of a good file, the second writes the playing data alone as the
    // root, and the next two are well formed but hold a refused value. The last is 1,048,577 zero
    // bytes, one more than 1 MiB.
    const Case cases[] = {
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
        {"another root class", eng::nrbf::Write(old.playingData, SaveLoadData::libraryName)},
        {"another version", SaveLoadData::SerializeCloudData(old)},
        {"a negative count", SaveLoadData::SerializeCloudData(negative)},
        {"over 1 MiB", std::vector<std::uint8_t>((std::size_t(1) << 20) + 1, 0)},
    };
    // All rows run in the same game, so the progress must come through every load before it as
    // well.
    for (const Case& c : cases) {
        s.PutSlot(c.bytes);
        QMCore::errMsg.clear();
        s.state().CloudLoadGame();
        // The result can be ignored: if no report comes, the string stays empty and the next check
        // fails.
        s.Until([] { return !QMCore::errMsg.empty(); }, 30);
        EXPECT_EQ(QMCore::errMsg, "LFail2 ") << c.what;
        EXPECT_EQ(s.state().GetSavedGameData().clearedStageData, std::vector<std::string>{"Chapter0_Stage1"}) << c.what;
    }
}
