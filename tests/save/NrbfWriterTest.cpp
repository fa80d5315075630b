// Byte layouts of the object graphs the save files hold, spelled by hand
// from the published remoting format.
#include <gtest/gtest.h>

#include "engine/serial/NrbfWriter.h"
#include "save/HalvTimeRecord.h"
#include "save/OptionData.h"
#include "save/PlayingData.h"
#include "save/VolatileData.h"
#include "SaveFixtures.h"
#include "Spell.h"

namespace {

constexpr std::string_view kLib = "Game";
const std::string kSoundPackList = "System.Collections.Generic.List`1[[SavedSoundPack, Game]]";

#define EXPECT_BYTES(expected, actual) EXPECT_EQ(Hex((expected).b), Hex(actual))

TEST(SaveGraphWriter, DefaultFirstRunRecordIsExact) {
    volatileData record;
    Spell s;
    s.Header()
        .Library(2, kLib)
        .U8(0x05).I32(1).Str("volatileData")  // ClassWithMembersAndTypes, id 1
        .I32(2).Str("fileVersion").Str("serviceCheck")
        .U8(0x00).U8(0x00)                     // both primitive
        .U8(0x08).U8(0x01)                     // Int32, Boolean
        .I32(2)                                // library id
        .I32(1003)                             // fileVersion
        .U8(0)                                 // serviceCheck false
        .End();
    EXPECT_BYTES(s, eng::nrbf::Write(record, kLib));
}

TEST(SaveGraphWriter, EnumsAreBoxedInlineWithNegativeIds) {
    OptionData o = fixtures::JapaneseLowOptions();  // 0.5, 0.25, music off, Japanese, Low
    Spell s;
    s.Header()
        .Library(2, kLib)
        .U8(0x05).I32(1).Str("OptionData").I32(6)
        .Str("bgmVolume").Str("sfxVolume").Str("bgmOn").Str("sfxOn").Str("currentLanguage").Str("currentGraphic")
        .U8(0).U8(0).U8(0).U8(0).U8(4).U8(4)            // four primitives, two classes
        .U8(0x0B).U8(0x0B).U8(0x01).U8(0x01)            // Single, Single, Boolean, Boolean
        .Str("EGameLanuage").I32(2).Str("EGraphicSet").I32(2)
        .I32(2)                                          // library id
        .F32(0.5f).F32(0.25f).U8(0).U8(1)
        // Each enum: a value object of its own type, id taken from the counter after the library.
        .U8(0x05).I32(-3).Str("EGameLanuage").I32(1).Str("value__").U8(0).U8(0x08).I32(2).I32(2)
        .U8(0x05).I32(-4).Str("EGraphicSet").I32(1).Str("value__").U8(0).U8(0x08).I32(2).I32(1)
        .End();
    EXPECT_BYTES(s, eng::nrbf::Write(o, kLib));
}

TEST(SaveGraphWriter, DateTimesCarryTheirKindInTheTopBits) {
    HalvTimeRecord r = fixtures::PlayedTimeRecord();  // 12:00 local, 12:00 UTC, 21:00 local
    r.hintRewardTime = {637253136000000000, eng::DateKind::Unspecified};
    Spell s;
    s.Header()
        .Library(2, kLib)
        .U8(0x05).I32(1).Str("HalvTimeRecord").I32(8)
        .Str("zeroCheck").Str("fileVersion").Str("rewardCount").Str("currencyTime")
        .Str("loginUtcTime").Str("loginLocalTime").Str("hintRewardTime").Str("hintCharge")
        .U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0)
        .U8(0x08).U8(0x08).U8(0x08).U8(0x0D).U8(0x0D).U8(0x0D).U8(0x0D).U8(0x01)
        .I32(2)
        .I32(1).I32(908).I32(7)
        .U64(0x88d7fa59d348a000)  // local: kind 2
        .U64(0x48d7fa59d348a000)  // UTC: kind 1
        .U64(0x88d7faa543304800)  // local
        .U64(0x08d7fa59d348a000)  // unspecified
        .U8(0)
        .End();
    EXPECT_BYTES(s, eng::nrbf::Write(r, kLib));
}

TEST(SaveGraphWriter, ByteArrayRootHasNoLibrary) {
    std::vector<std::uint8_t> payload = {0xAA, 0xBB};
    Spell s;
    s.Header()
        .U8(0x0F).I32(1).I32(2).U8(0x02)  // ArraySinglePrimitive, id 1, length 2, Byte
        .U8(0xAA).U8(0xBB)
        .End();
    EXPECT_BYTES(s, eng::nrbf::WriteByteArray(payload));
}

// Nested objects follow breadth first; empty lists of one element type share
// one empty array; the second list of a type reuses the first's description.
TEST(SaveGraphWriter, DefaultProgressRecordShape) {
    PlayingData p;
    Spell s;
    s.Header()
        .Library(2, kLib)
        .U8(0x05).I32(1).Str("PlayingData").I32(3).Str("fileVersion").Str("savedGameData").Str("savedStageData")
        .U8(0).U8(4).U8(4)
        .U8(0x08).Str("SavedGameData").I32(2).Str("SavedStageData").I32(2)
        .I32(2)
        .I32(908).Ref(3).Ref(4)
        // 3: SavedGameData
        .U8(0x05).I32(3).Str("SavedGameData").I32(1).Str("clearedStageData").U8(3).Str(kStringList).I32(2)
        .Ref(5)
        // 4: SavedStageData
        .U8(0x05).I32(4).Str("SavedStageData").I32(7)
        .Str("IsClear").Str("currentStage").Str("clearedInteraction").Str("clickedObject").Str("clearedMiniGames")
        .Str("savedBgm").Str("savedLoopEffect")
        .U8(0).U8(1).U8(3).U8(3).U8(3).U8(4).U8(3)
        .U8(0x01).Str(kStringList).Str(kStringList).Str(kStringList).Str("SavedSoundPack").I32(2).Str(kSoundPackList)
        .I32(2)
        .U8(0)       // IsClear
        .U8(0x0A)    // currentStage: null
        .Ref(6).Ref(7).Ref(8).Ref(9).Ref(10)
        // 5: the first string list, described in full
        .U8(0x04).I32(5).Str(kStringList).I32(3).Str("_items").Str("_size").Str("_version")
        .U8(6).U8(0).U8(0).U8(0x08).U8(0x08)
        .Ref(11).I32(0).I32(0)
        // 6..8: the other string lists share its description and the empty array 11
        .U8(0x01).I32(6).I32(5).Ref(11).I32(0).I32(0)
        .U8(0x01).I32(7).I32(5).Ref(11).I32(0).I32(0)
        .U8(0x01).I32(8).I32(5).Ref(11).I32(0).I32(0)
        // 9: savedBgm, its names null
        .U8(0x05).I32(9).Str("SavedSoundPack").I32(5)
        .Str("on").Str("sourceName").Str("audioClip").Str("audioMixer").Str("volume")
        .U8(0).U8(1).U8(1).U8(1).U8(0).U8(0x01).U8(0x0B).I32(2)
        .U8(0).U8(0x0A).U8(0x0A).U8(0x0A).F32(1.0f)
        // 10: the sound-pack list; its items are typed as a game array
        .U8(0x04).I32(10).Str(kSoundPackList).I32(3).Str("_items").Str("_size").Str("_version")
        .U8(4).U8(0).U8(0).Str("SavedSoundPack[]").I32(2).U8(0x08).U8(0x08)
        .Ref(12).I32(0).I32(0)
        .U8(0x11).I32(11).I32(0)                                    // ArraySingleString, empty
        .U8(0x07).I32(12).U8(0).I32(1).I32(0).U8(4).Str("SavedSoundPack").I32(2)  // BinaryArray: single, rank 1, empty
        .End();
    EXPECT_BYTES(s, eng::nrbf::Write(p, kLib));
}

// Capacity padding as the runtime's list grows (4, 8, ...), equal strings
// written once and referred back to, and the trailing nulls as one run.
TEST(SaveGraphWriter, StringListSharesRepeatsAndPadsWithANullRun) {
    SavedGameData g;
    g.clearedStageData = {"A", "B", "A", "C", "C"};
    Spell s;
    s.Header()
        .Library(2, kLib)
        .U8(0x05).I32(1).Str("SavedGameData").I32(1).Str("clearedStageData").U8(3).Str(kStringList).I32(2)
        .Ref(3)
        .U8(0x04).I32(3).Str(kStringList).I32(3).Str("_items").Str("_size").Str("_version")
        .U8(6).U8(0).U8(0).U8(0x08).U8(0x08)
        .Ref(4).I32(5).I32(5)
        .U8(0x11).I32(4).I32(8)   // capacity 8
        .String(5, "A")
        .String(6, "B")
        .Ref(5)                   // a repeat takes a number from the counter...
        .String(8, "C")           // ...so the next new string is 8
        .Ref(8)                   // an immediate repeat takes none
        .U8(0x0D).U8(3)           // ObjectNullMultiple256: three nulls
        .End();
    EXPECT_BYTES(s, eng::nrbf::Write(g, kLib));
}

TEST(SaveGraphWriter, EmptyStringIsAStringAndNullIsNull) {
    SavedSoundPack pack;
    pack.sourceName = "";
    Spell s;
    s.Header()
        .Library(2, kLib)
        .U8(0x05).I32(1).Str("SavedSoundPack").I32(5)
        .Str("on").Str("sourceName").Str("audioClip").Str("audioMixer").Str("volume")
        .U8(0).U8(1).U8(1).U8(1).U8(0).U8(0x01).U8(0x0B).I32(2)
        .U8(0)
        .String(3, "")            // "" is a string object
        .U8(0x0A).U8(0x0A)        // null names stay null
        .F32(1.0f)
        .End();
    EXPECT_BYTES(s, eng::nrbf::Write(pack, kLib));
}

}  // namespace
