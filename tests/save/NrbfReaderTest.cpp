// Reading object graphs: our own files back, other conforming layouts, and
// damaged bytes refused without a crash.
#include <gtest/gtest.h>

#include <random>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "save/CloudSavedData.h"
#include "save/HalvTimeRecord.h"
#include "save/OptionData.h"
#include "save/PlayingData.h"
#include "Spell.h"

namespace {

// Given to Write and spelled into most of the hand-made graphs as the library name. The reader
// does not insist on it: MembersAreMatchedByName uses another name and must still succeed.
constexpr std::string_view kLib = "Game";

// The values are picked to reach the harder parts of the layout: a null name beside an empty one,
// repeated strings, lists of different lengths and nested sound packs.
PlayingData PlayedProgress() {
    PlayingData p;
    p.savedGameData.clearedStageData = {"Chapter0_Stage1", "Chapter0_Stage2", "TimeLine_Stage1"};
    p.savedStageData.IsClear = false;
    p.savedStageData.currentStage = "Chapter1_Stage2";
    // "Door_Open" comes twice, so the second is stored as a reference to the first. Five items
    // also need a capacity of eight, and the three padding nulls must not come back as items.
    p.savedStageData.clearedInteraction = {"Door_Open", "Key_Get", "Door_Open", "MiniGameClear,Lock01", "ChangePrevScene"};
    p.savedStageData.clearedMiniGames = {"Lock01"};
    p.savedStageData.savedBgm = {true, std::nullopt, "bgm0003", "BGM", 0.8f};
    p.savedStageData.savedLoopEffect = {{true, "Clock", "sfx_tick", "SFX", 0.5f}, {true, "", "sfx_wind", "SFX", 1.0f}};
    return p;
}

// Names are compared as optionals, so null and "" count as different, and a failure points at the
// field that differs.
void ExpectSame(const SavedSoundPack& a, const SavedSoundPack& b) {
    EXPECT_EQ(a.on, b.on);
    EXPECT_EQ(a.sourceName, b.sourceName);
    EXPECT_EQ(a.audioClip, b.audioClip);
    EXPECT_EQ(a.audioMixer, b.audioMixer);
    EXPECT_EQ(a.volume, b.volume);
}

// Fields are listed by hand, so a member added to these records goes unchecked until it gets a
// line here.
void ExpectSame(const PlayingData& a, const PlayingData& b) {
    EXPECT_EQ(a.fileVersion, b.fileVersion);
    EXPECT_EQ(a.savedGameData.clearedStageData, b.savedGameData.clearedStageData);
    const auto &x = a.savedStageData, &y = b.savedStageData;
    EXPECT_EQ(x.IsClear, y.IsClear);
    EXPECT_EQ(x.currentStage, y.currentStage);
    EXPECT_EQ(x.clearedInteraction, y.clearedInteraction);
    EXPECT_EQ(x.clickedObject, y.clickedObject);
    EXPECT_EQ(x.clearedMiniGames, y.clearedMiniGames);
    ExpectSame(x.savedBgm, y.savedBgm);
    // Equal sizes are needed before the loop indexes both lists. A failure here returns from this
    // helper only; the calling test carries on.
    ASSERT_EQ(x.savedLoopEffect.size(), y.savedLoopEffect.size());
    for (size_t i = 0; i < x.savedLoopEffect.size(); ++i) ExpectSame(x.savedLoopEffect[i], y.savedLoopEffect[i]);
}

TEST(SaveGraphReader, PlayedProgressRoundTrips) {
    PlayingData p = PlayedProgress();
    std::string why;
    auto back = eng::nrbf::Read<PlayingData>(eng::nrbf::Write(p, kLib), &why);
    ASSERT_TRUE(back) << why;
    ExpectSame(p, *back);
    EXPECT_EQ(back->savedStageData.savedBgm.sourceName, std::nullopt);      // null stays null
    EXPECT_EQ(back->savedStageData.savedLoopEffect[1].sourceName, "");       // "" stays ""
}

TEST(SaveGraphReader, CloudPairRoundTrips) {
    CloudSavedData c;
    c.playingData = PlayedProgress();
    c.validateData.coin = 1234;
    // The repeated key must come back twice: the reader has to keep duplicates and their order.
    c.validateData.PurchaseCoinItems = {"bgm0002", "hintkey0006", "hintkey0006"};
    auto back = eng::nrbf::Read<CloudSavedData>(eng::nrbf::Write(c, kLib));
    ASSERT_TRUE(back);
    ExpectSame(c.playingData, back->playingData);
    EXPECT_EQ(back->validateData.coin, 1234);
    EXPECT_EQ(back->validateData.PurchaseCoinItems, c.validateData.PurchaseCoinItems);
}

TEST(SaveGraphReader, OptionsAndTimesRoundTrip) {
    OptionData o;
    o.sfxVolume = 0.3f;
    o.sfxOn = false;
    o.currentLanguage = EGameLanuage::Chinese;
    o.currentGraphic = EGraphicSet::Low;
    auto ob = eng::nrbf::Read<OptionData>(eng::nrbf::Write(o, kLib));
    ASSERT_TRUE(ob);
    // Exact comparison is right even though 0.3 has no exact binary form, since the four bytes of
    // the float are stored and read back unchanged.
    EXPECT_EQ(ob->sfxVolume, 0.3f);
    EXPECT_FALSE(ob->sfxOn);
    EXPECT_EQ(ob->currentLanguage, EGameLanuage::Chinese);
    EXPECT_EQ(ob->currentGraphic, EGraphicSet::Low);

    // The second value is 324000000000 ticks later, which is nine hours: 12:00 UTC and 21:00
    // local. The kinds travel with the ticks, and the reward time, which New is not given
    // separately, must come back as Local.
    auto t = HalvTimeRecord::New({637253136000000000, eng::DateKind::Utc}, {637253460000000000, eng::DateKind::Local});
    t.zeroCheck = 1;
    auto tb = eng::nrbf::Read<HalvTimeRecord>(eng::nrbf::Write(t, kLib));
    ASSERT_TRUE(tb);
    EXPECT_EQ(tb->zeroCheck, 1);
    EXPECT_EQ(tb->loginUtcTime, t.loginUtcTime);
    EXPECT_EQ(tb->loginUtcTime.kind, eng::DateKind::Utc);
    EXPECT_EQ(tb->hintRewardTime.kind, eng::DateKind::Local);
}

// Another writer may order members differently, leave some out, add others,
// write an enum as a plain Int32, and name another library.
TEST(SaveGraphReader, MembersAreMatchedByName) {
    // OptionData has no member "extra", but its string record sits between the language and
    // bgmVolume. The reader must still consume it, or bgmVolume would be read from the wrong
    // bytes. Library id 7 shows that the id is free too, as long as the class refers to the same
    // one.
    Spell s;
    s.Header()
        .Library(7, "Other, Version=2.0.0.0")
        .U8(0x05).I32(1).Str("OptionData").I32(4).Str("sfxOn").Str("currentLanguage").Str("extra").Str("bgmVolume")
        .U8(0).U8(0).U8(1).U8(0)           // primitive, primitive, string, primitive
        .U8(0x01).U8(0x08).U8(0x0B)        // Boolean, Int32, Single
        .I32(7)
        .U8(0)                             // sfxOn false
        .I32(2)                            // currentLanguage: Japanese, unboxed
        .String(2, "ignored")
        .F32(0.5f)                         // bgmVolume
        .End();
    std::string why;
    auto o = eng::nrbf::Read<OptionData>(s.b, &why);
    ASSERT_TRUE(o) << why;
    EXPECT_FALSE(o->sfxOn);
    EXPECT_EQ(o->currentLanguage, EGameLanuage::Japanese);
    EXPECT_EQ(o->bgmVolume, 0.5f);
    EXPECT_EQ(o->sfxVolume, 1.0f);  // missing: default
    EXPECT_TRUE(o->bgmOn);
    EXPECT_EQ(o->currentGraphic, EGraphicSet::High);
}

// Objects may come before the references to them, strings may be shared
// across lists, and long null runs use the four-byte count.
TEST(SaveGraphReader, ReadsBackReferencesAndLongNullRuns) {
    // The root points to list 3 and the list to array 4, yet the array is written first.
    // References therefore cannot be resolved as they are met, only once the objects are known.
    // The array's 258 slots are one string, one reference to it and 256 nulls.
    Spell s;
    s.Header()
        .Library(2, kLib)
        .U8(0x05).I32(1).Str("SavedGameData").I32(1).Str("clearedStageData").U8(3).Str(kStringList).I32(2)
        .Ref(3)
        .U8(0x11).I32(4).I32(258)          // the items array, written before the list that holds it
        .String(5, "A").Ref(5)
        .U8(0x0E).I32(256)                 // ObjectNullMultiple: 256 nulls
        .U8(0x04).I32(3).Str(kStringList).I32(3).Str("_items").Str("_size").Str("_version")
        .U8(6).U8(0).U8(0).U8(0x08).U8(0x08)
        .Ref(4).I32(2).I32(9)
        .End();
    std::string why;
    auto g = eng::nrbf::Read<SavedGameData>(s.b, &why);
    ASSERT_TRUE(g) << why;
    // Only the first _size slots, here 2 of 258, are items; the null run behind them must not turn
    // into empty strings.
    EXPECT_EQ(g->clearedStageData, (std::vector<std::string>{"A", "A"}));
}

// The smallest record with a date in it, so that a test can spell the raw 64 bits itself. The
// struct and member names must match the "DateBox" and "when" written into the graph.
struct DateBox {
    ENG_RECORD(DateBox);
    eng::DateTime when;
    void Fields(eng::FieldVisitor& v) { v("when", when); }
};

TEST(SaveGraphReader, DateKindsFromTheTopBits) {
    // The ticks stay below 2^62, so the two kind bits can be added with OR without touching them.
    // In hex they are 0x08d7fa59d348a000; kind 1 makes that 0x48d7fa59d348a000 and kind 2 makes it
    // 0x88d7fa59d348a000.
    const std::uint64_t ticks = 637253136000000000;
    struct Case { std::uint64_t kindBits; eng::DateKind kind; } cases[] = {
        {0, eng::DateKind::Unspecified}, {1, eng::DateKind::Utc}, {2, eng::DateKind::Local},
        {3, eng::DateKind::Local},  // local, ambiguous in daylight saving
    };
    for (auto c : cases) {
        Spell s;
        s.Header().Library(2, kLib)
            .U8(0x05).I32(1).Str("DateBox").I32(1).Str("when").U8(0).U8(0x0D).I32(2)
            .U64(ticks | (c.kindBits << 62))
            .End();
        auto d = eng::nrbf::Read<DateBox>(s.b);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->when.ticks, std::int64_t(ticks));
        EXPECT_EQ(d->when.kind, c.kind) << c.kindBits;
    }
}

// SavedGameData as root, then whatever follows `tail`.
Spell GameDataHead() {
    // The graph stops just where the value of clearedStageData is due, so whatever the caller
    // appends first is read as that member. The caller also adds the end record.
    Spell s;
    s.Header().Library(2, kLib)
        .U8(0x05).I32(1).Str("SavedGameData").I32(1).Str("clearedStageData").U8(3).Str(kStringList).I32(2);
    return s;
}

// A fragment with neither header nor end record. The second argument is the id of the items array,
// not a count: StringList(3, 4, 0) is list 3, whose items are in array 4 and whose _size is 0.
Spell StringList(std::int32_t id, std::int32_t items, std::int32_t size) {
    Spell s;
    s.U8(0x04).I32(id).Str(kStringList).I32(3).Str("_items").Str("_size").Str("_version")
        .U8(6).U8(0).U8(0).U8(0x08).U8(0x08).Ref(items).I32(size).I32(0);
    return s;
}

// Joins raw bytes and renumbers nothing, so the pieces must already agree on their ids. Member
// calls bind tighter than +, so a trailing End() belongs to the last piece and still lands at the
// end of the whole graph.
Spell operator+(Spell a, const Spell& b) {
    a.b.insert(a.b.end(), b.b.begin(), b.b.end());
    return a;
}

TEST(SaveGraphReader, RefusesDamagedGraphs) {
    // Several cases state a count that the bytes do not back up. FF FF 7F is a seven-bits-per-byte
    // length of 2097151 with no text behind it, 0x7FFFFFFF array items have no data, and a run of
    // five nulls meets an array of two. The dangling reference names object 9, which is never
    // written, and the undescribed class borrows its layout from an unknown id 40.
    struct Case { const char* name; Spell bytes; } cases[] = {
        {"no header", Spell().U8(0x05)},
        {"other format version", Spell().U8(0).I32(1).I32(-1).I32(2).I32(0).End()},
        {"unknown record kind", GameDataHead().U8(0x10).End()},
        {"no end record", GameDataHead().Ref(3) + StringList(3, 4, 0) + Spell().U8(0x11).I32(4).I32(0)},
        {"string longer than the file", GameDataHead().Ref(3) + Spell().U8(0x06).I32(3).U8(0xFF).U8(0xFF).U8(0x7F)},
        {"huge array length", GameDataHead().Ref(3) + StringList(3, 4, 0) + Spell().U8(0x11).I32(4).I32(0x7FFFFFFF).End()},
        {"huge member count", Spell().Header().U8(0x05).I32(1).Str("SavedGameData").I32(0x40000000).End()},
        {"dangling reference", GameDataHead().Ref(9).End()},
        {"duplicate id", GameDataHead().Ref(3) + StringList(3, 4, 0) + Spell().U8(0x11).I32(3).I32(0).End()},
        {"size beyond the items", GameDataHead().Ref(3) + StringList(3, 4, 2) + Spell().U8(0x11).I32(4).I32(1).String(5, "A").End()},
        {"negative size", GameDataHead().Ref(3) + StringList(3, 4, -1) + Spell().U8(0x11).I32(4).I32(0).End()},
        {"null run past the array", GameDataHead().Ref(3) + StringList(3, 4, 0) + Spell().U8(0x11).I32(4).I32(2).U8(0x0D).U8(5).End()},
        {"class never described", GameDataHead().Ref(3) + Spell().U8(0x01).I32(3).I32(40).End()},
        {"member of the wrong type", GameDataHead().String(3, "not a list").End()},
        {"root of another type", Spell().Header().Library(2, kLib).U8(0x05).I32(1).Str("OptionData").I32(0).I32(2).End()},
        {"root missing", Spell().Header().End()},
    };
    for (auto& c : cases) {
        std::string why;
        EXPECT_FALSE(eng::nrbf::Read<SavedGameData>(c.bytes.b, &why)) << c.name;
        // A refusal must also say why. Only the presence of a reason is checked, so its wording
        // can change freely.
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(SaveGraphReader, RefusesEveryTruncation) {
    auto bytes = eng::nrbf::Write(PlayedProgress(), kLib);
    // The cuts run from empty input to one byte short of the whole file. Even the last cut must be
    // refused, because it removes the end record while all the data before it is intact.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(eng::nrbf::Read<PlayingData>(std::span(bytes.data(), n))) << "cut at " << n;
}

// A record that can contain itself, which std::vector allows for a type not yet complete. A finite
// value cannot hold a cycle, so filling one from a cyclic graph would never end.
struct Loop {
    ENG_RECORD(Loop);
    std::vector<Loop> next;
    void Fields(eng::FieldVisitor& v) { v("next", next); }
};

TEST(SaveGraphReader, RefusesAReferenceCycle) {
    const std::string loopList = "System.Collections.Generic.List`1[[Loop, Game]]";
    Spell s;
    s.Header().Library(2, kLib)
        .U8(0x05).I32(1).Str("Loop").I32(1).Str("next").U8(3).Str(loopList).I32(2).Ref(3)
        .U8(0x04).I32(3).Str(loopList).I32(3).Str("_items").Str("_size").Str("_version")
        .U8(4).U8(0).U8(0).Str("Loop[]").I32(2).U8(0x08).U8(0x08).Ref(4).I32(1).I32(1)
        .U8(0x07).I32(4).U8(0).I32(1).I32(1).U8(4).Str("Loop").I32(2)
        .Ref(1)  // the list's one item is the root itself
        .End();
    std::string why;
    EXPECT_FALSE(eng::nrbf::Read<Loop>(s.b, &why));
    // The reason is checked too, so that a slip in the hand-spelled graph, refused on other
    // grounds, cannot pass for cycle detection.
    EXPECT_NE(why.find("itself"), std::string::npos) << why;
}

// Flipped bytes anywhere in a real file end in a record or a refusal, never a crash.
TEST(SaveGraphReader, SurvivesRandomDamage) {
    const auto good = eng::nrbf::Write(PlayedProgress(), kLib);
    // The fixed seed gives the same damage on every run, so a crash can be reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        // Each round starts from a fresh copy, so damage does not pile up over the 3000 rounds.
        auto bytes = good;
        int flips = 1 + int(rng() % 4);
        // One to four bytes are overwritten. A position may be hit twice or get its old value
        // back, and damage inside a text or a number can leave a readable file, which is why the
        // results below are ignored.
        for (int i = 0; i < flips; ++i) bytes[rng() % bytes.size()] = std::uint8_t(rng());
        (void)eng::nrbf::Read<PlayingData>(bytes);
        (void)eng::nrbf::ReadByteArray(bytes);
    }
}

TEST(SaveGraphReader, ByteArrayRoot) {
    std::vector<std::uint8_t> payload = {1, 2, 3};
    auto back = eng::nrbf::ReadByteArray(eng::nrbf::WriteByteArray(payload));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, payload);
    // A well-formed graph whose root is a class is not a byte array and must give no result.
    EXPECT_FALSE(eng::nrbf::ReadByteArray(eng::nrbf::Write(OptionData{}, kLib)));
}

}  // namespace
