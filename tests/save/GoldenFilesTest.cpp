// The golden files the reference serializer wrote (tests/fixtures/SaveGolden.cs):
// our reader sees their values, and our writer makes the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/serial/NrbfGraph.h"
#include "engine/serial/NrbfReader.h"
#include "SaveFixtures.h"
#include "Spell.h"

namespace fs = std::filesystem;

namespace {

// A missing file is a non-fatal failure here, because the ASSERT macros return without a value and
// so cannot be used in a function that returns one. The caller then goes on with empty bytes, and
// its own checks run on those.
std::vector<std::uint8_t> Golden(std::string_view name) {
    auto bytes = eng::files::ReadBytes(fs::path(QMH_TEST_DATA) / "save/golden" / name);
    EXPECT_TRUE(bytes) << name << " is missing";
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// A refused read is reported with the reader's reason and then yields T{}. Comparing that result
// with defaults would pass, so only the EXPECT_TRUE here tells a good read of a default file from
// a failed one.
template <class T> T ReadGolden(std::string_view name) {
    std::string why;
    auto record = eng::nrbf::Read<T>(Golden(name), &why);
    EXPECT_TRUE(record) << name << ": " << why;
    return record.value_or(T{});
}

// Records compare through their JSON form, which keeps date kinds but not
// null apart from "": the tests check the nulls themselves.
template <class T> std::string Json(T record) { return eng::ToJsonText(record); }

// The classes a graph describes, with their members and member types.
std::set<std::string> Shapes(const std::vector<std::uint8_t>& bytes) {
    eng::nrbf::Graph g;
    std::string why;
    EXPECT_TRUE(eng::nrbf::ParseGraph(bytes, g, why)) << why;
    std::set<std::string> shapes;
    // Each class becomes one text: its name, then "member:type/primitive" for each member in
    // stored order. Object ids, values and the order of the classes are left out, and the set
    // folds equal descriptions into one, so two files match here when they describe the same
    // classes.
    for (auto& c : g.classes) {
        std::string s = c->name;
        for (size_t i = 0; i < c->members.size(); ++i)
            s += " " + c->members[i] + ":" + std::to_string(int(c->types[i])) + "/" + std::to_string(int(c->prims[i]));
        shapes.insert(s);
    }
    return shapes;
}

TEST(GoldenFiles, OurWriterMakesTheReferenceFiles) {
    for (auto& f : fixtures::Files()) {
        SCOPED_TRACE(f.name);
        auto ours = f.write();
        auto reference = Golden(f.name);
        // Files marked sameBytes must match to the last byte, and hex text keeps a mismatch
        // readable. The others are held only to the same class descriptions, so their values have
        // to be checked by the reading tests below.
        if (f.sameBytes) EXPECT_EQ(Hex(ours), Hex(reference));
        else EXPECT_EQ(Shapes(ours), Shapes(reference));
    }
}

TEST(GoldenFiles, DefaultsReadWithNullsKept) {
    EXPECT_EQ(Json(ReadGolden<volatileData>("volatile-default.bin")), Json(volatileData{}));
    EXPECT_EQ(Json(ReadGolden<OptionData>("options-default.bin")), Json(OptionData{}));
    EXPECT_EQ(Json(ReadGolden<HalvTimeRecord>("time-default.bin")), Json(HalvTimeRecord{}));

    // Defaults must not come from a failed read: the file holds other values first.
    PlayingData p;
    p.fileVersion = 1;
    p.savedStageData.savedBgm.volume = 0;
    std::string why;
    auto bytes = Golden("progress-default.bin");
    // The wrapper lets ReadRecord fill the existing p in place. ReadGolden would hand back a fresh
    // object, in which a member the reader never touched looks just like one read as its default.
    eng::RecordOf<PlayingData> into(p);
    ASSERT_TRUE(eng::nrbf::ReadRecord(bytes, into, &why)) << why;
    EXPECT_EQ(p.fileVersion, 908);
    EXPECT_EQ(p.savedStageData.savedBgm.volume, 1.0f);
    EXPECT_EQ(p.savedStageData.currentStage, std::nullopt);
    EXPECT_EQ(p.savedStageData.savedBgm.sourceName, std::nullopt);
    EXPECT_EQ(p.savedStageData.savedBgm.audioClip, std::nullopt);
    EXPECT_EQ(p.savedStageData.savedBgm.audioMixer, std::nullopt);
    EXPECT_EQ(Json(p), Json(PlayingData{}));
}

TEST(GoldenFiles, PlayedRecordsRead) {
    auto progress = ReadGolden<PlayingData>("progress-played.bin");
    EXPECT_EQ(Json(progress), Json(fixtures::PlayedProgress()));
    EXPECT_EQ(progress.savedStageData.clearedInteraction,
              (std::vector<std::string>{"Door", "Drawer", "Door", "Clock", "Door"}));  // five of eight slots, shared texts
    // The fatal check guards the index on the next line, which would be out of range on an empty
    // list.
    ASSERT_EQ(progress.savedStageData.savedLoopEffect.size(), 1u);
    EXPECT_EQ(progress.savedStageData.savedLoopEffect[0].audioMixer, "SFX");

    auto options = ReadGolden<OptionData>("options-japanese-low.bin");
    EXPECT_EQ(options.currentLanguage, EGameLanuage::Japanese);
    EXPECT_EQ(options.currentGraphic, EGraphicSet::Low);
    EXPECT_EQ(Json(options), Json(fixtures::JapaneseLowOptions()));

    auto time = ReadGolden<HalvTimeRecord>("time-played.bin");
    // Ticks are 100 ns steps, 864000000000 to a day. This value is 737561.5 days, so the time is
    // exactly noon.
    EXPECT_EQ(time.loginUtcTime, (eng::DateTime{637253136000000000, eng::DateKind::Utc}));
    EXPECT_EQ(time.loginUtcTime.kind, eng::DateKind::Utc);
    EXPECT_EQ(time.loginLocalTime.kind, eng::DateKind::Local);
    EXPECT_EQ(Json(time), Json(fixtures::PlayedTimeRecord()));

    EXPECT_EQ(Json(ReadGolden<CloudSavedData>("cloud-played.bin")), Json(fixtures::PlayedCloud()));
}

// The enciphered files, read the way start-up reads them.
TEST(GoldenFiles, EncipheredFilesReadThroughTheSaveFolder) {
    // mkdtemp overwrites the six X characters in place, so the template must be a writable string
    // and not a literal.
    std::string templ = (fs::temp_directory_path() / "qmh_golden_XXXXXX").string();
    fs::path dir = mkdtemp(templ.data());
    // These settings are static and shared by the whole test program. They must be in place before
    // PathOf and the loaders run, and they are cleared again at the end.
    SaveLoadData::persistentDataPath = dir.string();
    SaveLoadData::cryptoKey = fixtures::kKey;
    SaveLoadData::cryptoIV = fixtures::kIV;
    auto wallet = Golden("wallet-default.bin");
    auto costume = Golden("costume-default.bin");
    eng::files::WriteAtomic(SaveLoadData::PathOf(SaveLoadData::validateForm), wallet);
    eng::files::WriteAtomic(SaveLoadData::PathOf(SaveLoadData::userStateData), costume);
    // Emptying the log just before the loads makes the "damaged" check below speak for these two
    // loads alone.
    eng::log::Clear();

    EXPECT_EQ(Json(SaveLoadData::LoadValidateData()), Json(ValidateData{}));
    EXPECT_EQ(Json(SaveLoadData::LoadCostumeData()), Json(CostumeSetData{}));
    // Read, not replaced by defaults: nothing was set aside or rewritten.
    EXPECT_FALSE(eng::log::Contains("damaged"));
    EXPECT_EQ(eng::files::ReadBytes(SaveLoadData::PathOf(SaveLoadData::validateForm)), wallet);
    EXPECT_EQ(eng::files::ReadBytes(SaveLoadData::PathOf(SaveLoadData::userStateData)), costume);
    EXPECT_EQ(wallet.size(), 124u);
    EXPECT_EQ(costume.size(), 204u);

    // The checks above are all EXPECT, so a failed one still reaches this clean-up. An ASSERT
    // among them would return early and leave the folder, path and keys behind for later tests.
    fs::remove_all(dir);
    SaveLoadData::persistentDataPath.clear();
    SaveLoadData::cryptoKey.clear();
    SaveLoadData::cryptoIV.clear();
}

}  // namespace
