// The seven save files on disk: creation, version checks, the one-off text
// file, damaged files kept aside, interrupted writes and the data reset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/serial/NrbfWriter.h"
#include "save/RoomRapping.h"
#include "save/SaveLoadData.h"

namespace fs = std::filesystem;

namespace {

// The two clocks are 9 hours apart and differ in kind, so a record that takes the wrong one fails
// the comparison.
const eng::DateTime kUtcNow{637253136000000000, eng::DateKind::Utc};
const eng::DateTime kLocalNow{637253460000000000, eng::DateKind::Local};

// SaveLoadData keeps its folder, cipher settings, clock and reset callback in static members, so
// every test shares them. The fixture sets them before each test and gives each its own temporary
// folder.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a string it may write to.
        std::string templ = (fs::temp_directory_path() / "qmh_save_XXXXXX").string();
        root_ = mkdtemp(templ.data());
        // The data folder lies one level below the temporary root. A file written beside it
        // instead of in it then shows up in root_ and is removed with it.
        dir_ = root_ / "data";
        fs::create_directories(dir_);
        SaveLoadData::persistentDataPath = dir_.string();
        SaveLoadData::cryptoKey = "MarbleOwlGardenKT_Window";
        SaveLoadData::cryptoIV = "CopperKiteDawn42";
        SaveLoadData::libraryName = "Game";
        // With a fixed clock, the times in a new record can be compared exactly.
        SaveLoadData::now = [](eng::DateKind k) { return k == eng::DateKind::Utc ? kUtcNow : kLocalNow; };
        // The data reset test installs a callback that refers to its own local counter, so it must
        // be gone before another test can trigger it.
        SaveLoadData::onDataReset = nullptr;
        // The log is shared by the tests too, and messages from an earlier one would satisfy the
        // Contains checks.
        eng::log::Clear();
    }
    void TearDown() override {
        fs::remove_all(root_);
        SaveLoadData::persistentDataPath.clear();
        SaveLoadData::cryptoKey.clear();
        SaveLoadData::cryptoIV.clear();
        SaveLoadData::now = nullptr;
    }

    static std::string Path(std::string_view file) { return SaveLoadData::PathOf(file); }
    // The marker tells a file that could not be read from one that is empty.
    static std::string Read(std::string_view file) { return eng::files::ReadText(Path(file)).value_or("<missing>"); }
    // Writes past SaveLoadData, replacing what was there. Binary mode and the view's length keep
    // line ends and zero bytes as given, and the temporary stream is closed by the end of the
    // statement, so the next line can read the file.
    static void Put(std::string_view file, std::string_view bytes) {
        std::ofstream(Path(file), std::ios::binary) << bytes;
    }
    static void Put(std::string_view file, const std::vector<std::uint8_t>& bytes) {
        Put(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // A sorted set makes the comparison independent of the order in which the folder is listed.
    // Folders and leftover temporary files are included, so an exact match also proves that
    // nothing extra is there.
    std::set<std::string> Names(const fs::path& folder) const {
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }

    // The reading order of the state manager's start-up.
    static void Launch() {
        SaveLoadData::CheckSystemFirstRun();
        SaveLoadData::LoadValidateData();
        SaveLoadData::LoadOption();
        // Saving right after loading is what puts both lines in the text file: a load that finds
        // no file writes only the first one.
        SaveLoadData::SaveDisposableData(SaveLoadData::LoadDisposableData());
        // The check has to come before the load. It discards a record of another version, and the
        // load then starts a new one.
        SaveLoadData::CheckPrevTimeRecord();
        SaveLoadData::LoadTimeRecord();
        // Same order for the progress: the check removes an outdated file or hands its decoded
        // record to the load below, which would otherwise meet the old version.
        SaveLoadData::CheckPrevData();
        SaveLoadData::LoadData();
        SaveLoadData::LoadCostumeData();
    }

    fs::path root_, dir_;
};

TEST_F(SaveFiles, FreshInstallCreatesAllSevenFilesInsideTheDataFolder) {
    Launch();
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"qmh_opdata.bin", "qmh_record.bin", "qmh_init.bin", "qmh_state.bin",
                                                  "qmh_onedata.ini", "qmh_data.bin", "qmh_top10.dac"}));
    // The root still holds only the data folder, so none of the seven files landed outside it.
    EXPECT_EQ(Names(root_), (std::set<std::string>{"data"}));
    EXPECT_EQ(Read(SaveLoadData::disposableData), "False\nbgm0001\n");
    // These loads read the files that the launch wrote, so the times show that the clocks were
    // used and stored with their kinds.
    auto time = SaveLoadData::LoadTimeRecord();
    EXPECT_EQ(time.loginUtcTime, kUtcNow);
    EXPECT_EQ(time.currencyTime, kLocalNow);
    EXPECT_EQ(time.hintRewardTime.kind, eng::DateKind::Local);
    EXPECT_EQ(SaveLoadData::LoadValidateData().coin, 200);
}

TEST_F(SaveFiles, MissingOneOffFileIsCreatedWithTheFirstLineOnly) {
    auto d = SaveLoadData::LoadDisposableData();
    // The file has one line, yet the record in memory already carries the default music. The
    // second line appears only with a save.
    EXPECT_EQ(Read(SaveLoadData::disposableData), "False\n");
    EXPECT_EQ(d.lobbyBGM, "bgm0001");
}

TEST_F(SaveFiles, OneOffFileLines) {
    // The fifth row has three things to cope with at once: a UTF-8 byte order mark before the
    // first line, carriage returns at the line ends, and a third line that is ignored. The last
    // row is a file that exists but is empty, which gives both defaults.
    struct Case { std::string_view text; bool check; std::string_view lobby; } cases[] = {
        {"True\nbgm0005\n", true, "bgm0005"},
        {"true\nbgm0005\n", false, "bgm0005"},  // the comparison is exact
        {"True\n", true, "bgm0001"},            // one line keeps the default music
        {"False\n\n", false, ""},                // an empty line 2 is an empty code
        {"\xEF\xBB\xBFTrue\r\nbgm0002\r\nextra\n", true, "bgm0002"},
        {"", false, "bgm0001"},
    };
    for (auto& c : cases) {
        Put(SaveLoadData::disposableData, c.text);
        auto d = SaveLoadData::LoadDisposableData();
        EXPECT_EQ(d.dlc2PopupCheck, c.check) << c.text;
        EXPECT_EQ(d.lobbyBGM, c.lobby) << c.text;
    }
}

TEST_F(SaveFiles, FirstRunRecordOfAnotherVersionAsksTheTermsAgain) {
    // The terms are accepted in this record, but its version is 904 and not 1003, so the
    // acceptance must not carry over.
    Put(SaveLoadData::volatileDataFile, eng::nrbf::Write(volatileData{904, true}, "Game"));
    auto first = SaveLoadData::CheckSystemFirstRun();
    EXPECT_EQ(first.fileVersion, 1003);
    EXPECT_FALSE(first.serviceCheck);
    // Asking again does not count as accepting; the answer stays false until a record with the
    // flag is saved.
    EXPECT_EQ(SaveLoadData::CheckSystemFirstRun().serviceCheck, false);

    SaveLoadData::SaveVolatileData({1003, true});  // the terms accepted
    std::string accepted = Read(SaveLoadData::volatileDataFile);
    EXPECT_TRUE(SaveLoadData::CheckSystemFirstRun().serviceCheck);
    // A record of the current version passes the check with its file unchanged, byte for byte.
    EXPECT_EQ(Read(SaveLoadData::volatileDataFile), accepted);
}

TEST_F(SaveFiles, ProgressOfAnotherVersionIsReplacedAndTheWalletUntouched) {
    ValidateData wallet;
    wallet.coin = 999;
    SaveLoadData::SaveValidateData(wallet);
    // The wallet's bytes are kept from before the check, so the end of the test can prove that
    // replacing the progress left that file alone.
    std::string walletBytes = Read(SaveLoadData::validateForm);
    PlayingData old;
    old.fileVersion = 907;
    old.savedGameData.clearedStageData = {"Chapter0_Stage1"};
    SaveLoadData::SaveData(old);

    SaveLoadData::CheckPrevData();
    // 907 is not 908, so the check deletes the file. It does not write a new one; the load below
    // does that.
    EXPECT_FALSE(fs::exists(Path(SaveLoadData::dataFile_v2)));
    auto fresh = SaveLoadData::LoadData();
    EXPECT_EQ(fresh.fileVersion, 908);
    EXPECT_TRUE(fresh.savedGameData.clearedStageData.empty());
    // Comparing with a freshly written default record shows that nothing of the old progress
    // remains in the file. The library name must be the one from SetUp, as it is part of the
    // bytes.
    auto expected = eng::nrbf::Write(PlayingData{}, "Game");
    EXPECT_EQ(Read(SaveLoadData::dataFile_v2), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(Read(SaveLoadData::validateForm), walletBytes);
    EXPECT_EQ(SaveLoadData::LoadValidateData().coin, 999);
}

TEST_F(SaveFiles, TimeRecordOfAnotherVersionStartsAfresh) {
    // Created with empty times, so finding the fixed clock's time afterwards proves that a new
    // record was made and not the old one patched.
    auto old = HalvTimeRecord::New({}, {});
    old.fileVersion = 900;
    old.rewardCount = 3;
    SaveLoadData::SaveTimeRecord(old);
    SaveLoadData::CheckPrevTimeRecord();
    auto fresh = SaveLoadData::LoadTimeRecord();
    EXPECT_EQ(fresh.rewardCount, 10);
    EXPECT_EQ(fresh.loginUtcTime, kUtcNow);
}

TEST_F(SaveFiles, WalletWithoutPromotionItemsKeepsTheOtherFields) {
    // One known field is absent and one name is unknown. Neither makes the file damaged: the
    // absent list stays empty, the unknown entry is passed over, and the other values are used.
    std::string json = R"({"coin":50,"hintCoupon":3,"PurchaseCoinItems":["bgm0002"],"PurchaseHintItems":[],"unknown":1})";
    auto key = std::span(reinterpret_cast<const std::uint8_t*>(SaveLoadData::cryptoKey.data()), 24);
    auto iv = std::span(reinterpret_cast<const std::uint8_t*>(SaveLoadData::cryptoIV.data()), 16);
    Put(SaveLoadData::validateForm, eng::nrbf::WriteByteArray(*RoomRapping::EncryptStringToBytes(json, key, iv)));
    auto w = SaveLoadData::LoadValidateData();
    EXPECT_EQ(w.coin, 50);
    EXPECT_EQ(w.hintCoupon, 3);
    EXPECT_EQ(w.PurchaseCoinItems, std::vector<std::string>{"bgm0002"});
    EXPECT_TRUE(w.PromotionItems.empty());
    // The load is not silent about it: the log mentions the file by its path.
    EXPECT_TRUE(eng::log::Contains(Path(SaveLoadData::validateForm)));
}

std::string Cut(std::string s) { return s.substr(0, s.size() / 2); }

// A file that is there but cannot be used is kept aside, the record starts
// from its defaults and is written fresh; start-up goes on.
TEST_F(SaveFiles, DamagedFilesAreKeptAsideAndReplacedByDefaults) {
    // Each of the five records below gets one value that differs from its default. That value is
    // what tells a load that fell back to defaults from one that read the good file.
    PlayingData played;
    played.savedGameData.clearedStageData = {"Chapter0_Stage1"};
    OptionData options;
    options.sfxOn = false;
    auto time = HalvTimeRecord::New(kUtcNow, kLocalNow);
    time.rewardCount = 2;
    ValidateData wallet;
    wallet.coin = 5000;
    CostumeSetData costume;
    costume.marisol = "Winter";
    // Builds a file whose outer record is valid, so the fault lies further in: a different key, or
    // text that is not the expected object. The key is a parameter for that reason, while the IV
    // is the configured one.
    auto enciphered = [&](std::string json, std::string_view key) {
        auto k = std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
        auto iv = std::span(reinterpret_cast<const std::uint8_t*>(SaveLoadData::cryptoIV.data()), 16);
        auto c = *RoomRapping::EncryptStringToBytes(json, k, iv);
        auto b = eng::nrbf::WriteByteArray(c);
        return std::string(b.begin(), b.end());
    };
    // One byte more than a 16-byte block, so it cannot be a whole number of blocks.
    std::vector<std::uint8_t> partBlock(17, 0x5A);

    // Each row saves a good file, turns its bytes into broken ones, and loads through the same
    // calls as the game's start. Offset 17 in the edits is the first byte after the stream header,
    // which is one byte and four 32-bit numbers; replacing it changes the kind of the first
    // record. The text "[1,2,3]" is valid JSON that deciphers properly but is an array where an
    // object is needed.
    struct Case {
        const char* name;
        std::string_view file;
        std::function<void()> saveGood;
        std::function<std::string(std::string)> damage;
        std::function<bool()> loadsDefaults;
    } cases[] = {
        {"progress cut short", SaveLoadData::dataFile_v2, [&] { SaveLoadData::SaveData(played); }, Cut,
         [] { SaveLoadData::CheckPrevData(); return SaveLoadData::LoadData().savedGameData.clearedStageData.empty(); }},
        {"progress of random bytes", SaveLoadData::dataFile_v2, [&] { SaveLoadData::SaveData(played); },
         [](std::string) { return std::string("\x00\x13\x37garbage", 10); },
         [] { return SaveLoadData::LoadData().savedGameData.clearedStageData.empty(); }},
        {"options with a huge length", SaveLoadData::optionFile, [&] { SaveLoadData::SaveOption(options); },
         [](std::string s) { return s.substr(0, 17) + "\x0C\x02\x00\x00\x00\xFF\xFF\xFF\xFF\x07"; },
         [] { return SaveLoadData::LoadOption().sfxOn; }},
        {"time record cut short", SaveLoadData::timeRecordFile, [&] { SaveLoadData::SaveTimeRecord(time); }, Cut,
         [] { SaveLoadData::CheckPrevTimeRecord(); return SaveLoadData::LoadTimeRecord().rewardCount == 10; }},
        {"first-run record of an unknown kind", SaveLoadData::volatileDataFile,
         [] { SaveLoadData::SaveVolatileData({1003, true}); },
         [](std::string s) { return s.replace(17, 1, "\x10"); },
         [] { return !SaveLoadData::CheckSystemFirstRun().serviceCheck; }},
        {"wallet under another key", SaveLoadData::validateForm, [&] { SaveLoadData::SaveValidateData(wallet); },
         [&](std::string) { return enciphered(R"({"coin":5000})", "AnotherKeyOf24Characters"); }, [] { return SaveLoadData::LoadValidateData().coin == 200; }},
        {"costume not in whole blocks", SaveLoadData::userStateData, [&] { SaveLoadData::SaveCostumeData(costume); },
         [&](std::string) { auto b = eng::nrbf::WriteByteArray(partBlock); return std::string(b.begin(), b.end()); },
         [] { return SaveLoadData::LoadCostumeData().marisol == "Default"; }},
        {"costume deciphering to other text", SaveLoadData::userStateData, [&] { SaveLoadData::SaveCostumeData(costume); },
         [&](std::string) { return enciphered("[1,2,3]", SaveLoadData::cryptoKey); }, [] { return SaveLoadData::LoadCostumeData().marisol == "Default"; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty folder for each row lets the file count below be exact.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        eng::log::Clear();
        c.saveGood();
        std::string damaged = c.damage(Read(c.file));
        Put(c.file, damaged);
        // A copy from an earlier launch is already in the way, so setting the damaged file aside
        // has to replace it.
        Put(std::string(c.file) + ".bad", "kept aside by an earlier launch");

        EXPECT_TRUE(c.loadsDefaults());
        EXPECT_EQ(eng::files::ReadText(Path(c.file) + ".bad"), damaged);  // the older one is replaced
        // The fresh file and the one kept aside, with no temporary file left over.
        EXPECT_EQ(Names(dir_).size(), 2u);
        EXPECT_TRUE(eng::log::Contains("damaged"));
        // Emptied so that the check after the second load sees only what that load reported.
        eng::log::Clear();
        EXPECT_TRUE(c.loadsDefaults());  // the fresh file reads back
        EXPECT_FALSE(eng::log::Contains("damaged"));
        EXPECT_FALSE(eng::log::Contains(SaveLoadData::cryptoKey));
        EXPECT_FALSE(eng::log::Contains(SaveLoadData::cryptoIV));
    }
}

TEST_F(SaveFiles, InterruptedWriteLeavesTheOldFile) {
    PlayingData played;
    played.savedGameData.clearedStageData = {"Chapter0_Stage1"};
    // This good file is the one that must survive both interruptions below.
    SaveLoadData::SaveData(played);
    std::string before = Read(SaveLoadData::dataFile_v2);

    // A crash after the temporary file was written: the old file still reads.
    Put(std::string(SaveLoadData::dataFile_v2) + ".tmp", "half a file");
    // A leftover temporary file is not taken for the save: the load still returns the stage from
    // the real file.
    EXPECT_EQ(SaveLoadData::LoadData().savedGameData.clearedStageData, played.savedGameData.clearedStageData);

    // A write that cannot finish (the file size limit stops it half-way)
    // reports it, leaves the old file whole and no temporary behind.
    fs::remove(Path(SaveLoadData::dataFile_v2) + ".tmp");
    PlayingData next = played;
    next.savedGameData.clearedStageData.push_back("Chapter0_Stage2");
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that SaveData can report, so this must come before the limit is
    // set.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{}, small{};
    getrlimit(RLIMIT_FSIZE, &limit);
    small = limit;
    // 16 bytes is less than the 17-byte stream header, so no record can fit. Only the soft limit
    // is lowered, which is why it can be raised again afterwards.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked later because the limit holds for the whole process,
    // including test output that goes to a file.
    bool saved = SaveLoadData::SaveData(next);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(SaveLoadData::dataFile_v2), before);
    // An exact match: the failed write has removed its temporary file as well.
    EXPECT_EQ(Names(dir_), std::set<std::string>{"qmh_data.bin"});
}

TEST_F(SaveFiles, DataResetDeletesOnlyProgressAndOptions) {
    Launch();
    int reloads = 0;
    SaveLoadData::onDataReset = [&] { ++reloads; };
    SaveLoadData::DeleteSaveFile();
    // The callback runs once for the whole reset, not once for each deleted file.
    EXPECT_EQ(reloads, 1);
    // Five of the seven files remain. The wallet, costumes, time record, first-run record and
    // one-off text file are all outside the reset.
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"qmh_record.bin", "qmh_init.bin", "qmh_state.bin", "qmh_onedata.ini",
                                                  "qmh_top10.dac"}));
}

// Without the cipher settings a wallet cannot be told from a damaged one:
// it is left as it is, and nothing overwrites it.
TEST_F(SaveFiles, MissingCipherSettingsLeaveTheWalletAlone) {
    ValidateData wallet;
    wallet.coin = 777;
    SaveLoadData::SaveValidateData(wallet);
    std::string before = Read(SaveLoadData::validateForm);
    // Only the key is taken away; the file on disk is still a good wallet.
    SaveLoadData::cryptoKey.clear();
    // The game gets a default wallet in memory, 200 coins instead of 777. Saving that one must
    // fail, or it would replace the player's real one.
    EXPECT_EQ(SaveLoadData::LoadValidateData().coin, 200);
    EXPECT_FALSE(SaveLoadData::SaveValidateData(ValidateData{}));
    EXPECT_EQ(Read(SaveLoadData::validateForm), before);
    // No copy with the .bad ending either: a file that could not be examined is not treated as
    // damaged.
    EXPECT_EQ(Names(dir_), std::set<std::string>{"qmh_top10.dac"});
}

TEST_F(SaveFiles, NothingIsWrittenWithoutADataFolder) {
    // With an empty folder, a plainly joined path such as "/qmh_data.bin" would point to the root
    // of the file system. The checks below look there as well as in the old folder.
    SaveLoadData::persistentDataPath.clear();
    EXPECT_FALSE(SaveLoadData::SaveData(PlayingData{}));
    // Loading still works and returns the default options.
    EXPECT_EQ(SaveLoadData::LoadOption().currentLanguage, EGameLanuage::Korean);
    EXPECT_FALSE(fs::exists("/qmh_data.bin"));
    EXPECT_FALSE(fs::exists("/qmh_opdata.bin"));
    EXPECT_TRUE(Names(dir_).empty());
}

TEST_F(SaveFiles, CloudSlotBytesRoundTrip) {
    CloudSavedData c;
    c.playingData.savedGameData.clearedStageData = {"Chapter2_Stage1"};
    c.validateData.hintCoupon = 4;
    // Goes through memory only, so the cloud bytes can be tested without a file. One value from
    // each half of the record is compared after the trip.
    auto back = SaveLoadData::DeserializeCloudData(SaveLoadData::SerializeCloudData(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->playingData.savedGameData.clearedStageData, c.playingData.savedGameData.clearedStageData);
    EXPECT_EQ(back->validateData.hintCoupon, 4);
    // Three bytes are shorter than the stream header. The refusal comes back as an empty result,
    // which the caller has to check.
    EXPECT_FALSE(SaveLoadData::DeserializeCloudData(std::vector<std::uint8_t>{0, 1, 2}));
}

// What may sit where a save file belongs: each is logged and set aside, the
// record runs on its defaults, and nothing outside the folder is touched.
TEST_F(SaveFiles, ThingsInPlaceOfASaveFileNeverStopTheStart) {
    const std::string_view files[] = {SaveLoadData::optionFile, SaveLoadData::timeRecordFile, SaveLoadData::volatileDataFile,
                                      SaveLoadData::userStateData, SaveLoadData::disposableData, SaveLoadData::dataFile_v2,
                                      SaveLoadData::validateForm};
    // Lies outside the data folder but inside the temporary root, as the target that a followed
    // link would overwrite.
    fs::path victim = root_ / "victim.txt";
    // The last column says whether a .bad entry must appear. The large file is 4194305 bytes, one
    // over the limit, and is made by resizing an empty file, so nothing that long has to be
    // written. The link to a file is the one plant without a required .bad entry; there the test
    // asks only that the target survives and a regular file takes the link's place.
    struct Plant { const char* name; std::function<void(const fs::path&)> put; bool setAside; } plants[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, true},
        {"a pipe", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, true},
        {"a file over 4 MiB", [](const fs::path& p) { std::ofstream{p}; fs::resize_file(p, (4u << 20) + 1); }, true},
        {"a link to a folder", [&](const fs::path& p) { fs::create_symlink(root_, p); }, true},
        {"a link to a file outside", [&](const fs::path& p) { fs::create_symlink(victim, p); }, false},
    };
    // Every file meets every plant, 35 starts in all, because the loads differ in format and in
    // what they do when a file is missing.
    for (auto file : files) {
        for (auto& plant : plants) {
            SCOPED_TRACE(std::string(file) + " as " + plant.name);
            // Removing a folder tree deletes links themselves and does not follow them, so the
            // link to root_ from an earlier round does not take the root with it.
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            std::ofstream(victim) << "precious";
            fs::path p = Path(file);
            plant.put(p);
            // Getting past this line is part of the test. Opening a pipe for reading normally
            // waits for a writer, and none ever comes here.
            Launch();
            EXPECT_EQ(eng::files::ReadText(victim), "precious");
            // The status is taken without following links, so a link still in place would not pass
            // as a regular file.
            EXPECT_EQ(fs::symlink_status(p).type(), fs::file_type::regular);
            // The entry kept aside may itself be a link, so it is looked up the same way.
            if (plant.setAside) EXPECT_TRUE(fs::exists(fs::symlink_status(p.string() + ".bad")));
        }
    }
}

TEST_F(SaveFiles, AFolderThatCannotBeMovedAsideIsNeverWrittenOver) {
    // Three files that are read differently: a record graph, an enciphered byte array and plain
    // text.
    for (auto file : {SaveLoadData::dataFile_v2, SaveLoadData::validateForm, SaveLoadData::disposableData}) {
        SCOPED_TRACE(file);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Together with the .bad file planted next, this blocks the way out: renaming a folder
        // onto an existing regular file fails, so both must stay where they are.
        fs::create_directory(Path(file));
        Put(std::string(file) + ".bad", "kept by an earlier launch");  // a folder cannot replace it
        eng::log::Clear();
        Launch();
        EXPECT_TRUE(fs::is_directory(Path(file)));
        // The older copy is not given up to make room.
        EXPECT_EQ(Read(std::string(file) + ".bad"), "kept by an earlier launch");
        EXPECT_TRUE(eng::log::Contains("cannot keep"));
        if (file == SaveLoadData::dataFile_v2) {
            // A later save is refused too and does not remove the folder to get its way.
            EXPECT_FALSE(SaveLoadData::SaveData(PlayingData{}));
            EXPECT_TRUE(fs::is_directory(Path(file)));
        }
    }
}

// Makes a wallet or costume file from any JSON text, under the current settings. The lengths 24
// and 16 are fixed, so it may only be called while the key and IV from SetUp are in place.
std::string WalletBytes(std::string_view json) {
    auto key = std::span(reinterpret_cast<const std::uint8_t*>(SaveLoadData::cryptoKey.data()), 24);
    auto iv = std::span(reinterpret_cast<const std::uint8_t*>(SaveLoadData::cryptoIV.data()), 16);
    auto b = eng::nrbf::WriteByteArray(*RoomRapping::EncryptStringToBytes(json, key, iv));
    return std::string(b.begin(), b.end());
}

// Numbers that do not fit, counts below zero and documents nested too deep
// make the wallet damaged: defaults, with the file kept aside.
TEST_F(SaveFiles, WalletNumbersOutOfRangeMakeItDamaged) {
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 2147483648 is one above the largest 32-bit integer and -2147483649 one below the smallest.
    // The values -5 and -1 do fit and are refused for being negative. The last text has a good
    // coin value beside a list nested 100000 deep.
    for (std::string json : {std::string(R"({"coin":1e300})"), std::string(R"({"coin":-1e300})"),
                             std::string(R"({"coin":2147483648})"), std::string(R"({"hintCoupon":-2147483649})"),
                             std::string(R"({"coin":-5})"), std::string(R"({"hintCoupon":-1})"),
                             R"({"coin":50,"PromotionItems":)" + deep + "}"}) {
        // The nested text is over 200000 characters long, so only its beginning goes into the
        // failure message.
        SCOPED_TRACE(json.substr(0, 60));
        std::string bytes = WalletBytes(json);
        Put(SaveLoadData::validateForm, bytes);
        auto w = SaveLoadData::LoadValidateData();
        // The whole wallet falls back, not just the bad field: the last text yields 200 coins
        // although its own coin value of 50 is valid.
        EXPECT_EQ(w.coin, 200);
        EXPECT_EQ(w.hintCoupon, 0);
        EXPECT_EQ(Read(std::string(SaveLoadData::validateForm) + ".bad"), bytes);
    }
}

// A field of the wrong type keeps its default and the rest is used; the
// file as it was is copied aside before anything writes over it.
TEST_F(SaveFiles, AFieldOfTheWrongTypeKeepsACopyOfTheFile) {
    // Each text mixes a good value with one of the wrong type, so a row passes only if the good
    // one is used and the bad one alone falls back.
    struct Case { std::string_view file; std::string json; std::function<bool()> loads; } cases[] = {
        {SaveLoadData::validateForm, R"({"coin":50,"hintCoupon":"three","PurchaseCoinItems":{"a":1}})",
         [] { auto w = SaveLoadData::LoadValidateData(); return w.coin == 50 && w.hintCoupon == 0; }},
        {SaveLoadData::userStateData, R"({"schmitz":5,"marisol":"Winter"})",
         [] { auto c = SaveLoadData::LoadCostumeData(); return c.marisol == "Winter" && c.schmitz == "Default"; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = WalletBytes(c.json);
        Put(c.file, bytes);
        EXPECT_TRUE(c.loads());
        // Here the original stays in place and the .bad file is a copy. A damaged file, in
        // contrast, is moved aside and replaced.
        EXPECT_EQ(Read(c.file), bytes);
        EXPECT_EQ(Read(std::string(c.file) + ".bad"), bytes);
    }
}

// The version check and the load that follows decode the file once.
TEST_F(SaveFiles, TheVersionCheckedRecordIsNotReadAgain) {
    PlayingData played;
    played.savedGameData.clearedStageData = {"Chapter0_Stage1"};
    SaveLoadData::SaveData(played);
    SaveLoadData::CheckPrevData();
    // The file is spoiled between check and load. If the load went back to the disk, it would find
    // this text and return an empty list.
    Put(SaveLoadData::dataFile_v2, "read again: would be damaged");
    EXPECT_EQ(SaveLoadData::LoadData().savedGameData.clearedStageData, played.savedGameData.clearedStageData);
    // Only once: a later load reads the file.
    EXPECT_TRUE(SaveLoadData::LoadData().savedGameData.clearedStageData.empty());
}

}  // namespace
