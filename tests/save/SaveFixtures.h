// The records of the golden files, with the same values as the reference
// generator (tests/fixtures/SaveGolden.cs) gives them, file by file.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/JsonFields.h"
#include "engine/serial/NrbfWriter.h"
#include "save/RoomRapping.h"
#include "save/SaveLoadData.h"

namespace fixtures {

// The reference generator's assembly is compiled as qmh.exe, version 1.0.0.0: the default library name.
inline constexpr std::string_view kLibrary = SaveLoadData::kDefaultLibraryName;
// Key and IV go into the bytes of the enciphered golden files, so they must stay equal to the
// generator's values.
inline constexpr std::string_view kKey = "MarbleOwlGardenKT_Window";
inline constexpr std::string_view kIV = "CopperKiteDawn42";

// Fills the fields directly instead of through the record's Save methods, so no cloud callback
// runs. "Door" comes three times on purpose of the format: interactions keep their repeats, and
// the file has to carry the same text more than once.
inline PlayingData PlayedProgress() {
    PlayingData p;
    p.savedGameData.clearedStageData = {"Chapter1_Stage1", "Chapter1_Stage2"};
    auto& s = p.savedStageData;
    s.currentStage = "Chapter1_Stage3";
    s.clearedInteraction = {"Door", "Drawer", "Door", "Clock", "Door"};
    s.clickedObject = {"Door", "Painting"};
    s.clearedMiniGames = {"Lock01"};
    s.savedBgm = {true, "BGM", "bgm0004", "Music", 0.7f};
    s.savedLoopEffect = {{true, "Clock", "tick", "SFX", 0.5f}};
    return p;
}

// Both volumes are exact in binary floating point. Fields not set here, such as sfxOn, keep their
// defaults.
inline OptionData JapaneseLowOptions() {
    OptionData o;
    o.bgmVolume = 0.5f;
    o.sfxVolume = 0.25f;
    o.bgmOn = false;
    o.currentLanguage = EGameLanuage::Japanese;
    o.currentGraphic = EGraphicSet::Low;
    return o;
}

// The two tick values differ by 324000000000 units of 100 ns, which is 9 hours. currencyTime and
// loginUtcTime share the same ticks and differ only in their kind, so a writer that drops the kind
// gives different bytes.
inline HalvTimeRecord PlayedTimeRecord() {
    HalvTimeRecord r;
    r.zeroCheck = 1;
    r.rewardCount = 7;
    r.currencyTime = {637253136000000000, eng::DateKind::Local};  // 2020-05-17 12:00
    r.loginUtcTime = {637253136000000000, eng::DateKind::Utc};
    r.loginLocalTime = {637253460000000000, eng::DateKind::Local};  // 2020-05-17 21:00
    r.hintRewardTime = {637253460000000000, eng::DateKind::Local};
    r.hintCharge = false;
    return r;
}

// PurchaseHintItems stays empty beside two filled lists, so one file covers both forms.
inline CloudSavedData PlayedCloud() {
    CloudSavedData c;
    c.playingData = PlayedProgress();
    c.validateData.coin = 150;
    c.validateData.hintCoupon = 3;
    c.validateData.PurchaseCoinItems = {"hintkey_pack_5"};
    c.validateData.PromotionItems = {"launch_gift"};
    return c;
}

// Takes the path of the wallet and costume files: JSON, cipher, then a byte array record. Should
// encryption fail, the file wraps an empty array, so a comparison reports a difference instead of
// the program reading an empty optional.
template <class T> std::vector<std::uint8_t> Enciphered(T record) {
    auto bytes = [](std::string_view s) { return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()); };
    auto cipher = RoomRapping::EncryptStringToBytes(eng::ToJsonText(record), bytes(kKey), bytes(kIV));
    return eng::nrbf::WriteByteArray(cipher.value_or(std::vector<std::uint8_t>{}));
}

// One golden file and the way to make it. The bytes are produced on each call of write, not when
// the table is built.
struct File {
    const char* name;
    std::function<std::vector<std::uint8_t>()> write;  // our writer's bytes
    bool sameBytes;  // the list-bearing records promise only the same record shapes
};

// Every golden file, as our writer makes it.
inline std::vector<File> Files() {
    // The inner lambda holds its own copy of the record, since the functions are called after this
    // one has returned.
    auto graph = [](auto record) { return [record] { return eng::nrbf::Write(record, kLibrary); }; };
    // The flag is false for the records that contain PlayingData with its lists. The wallet has
    // lists too but can promise equal bytes, because they are stored as enciphered JSON text and
    // not as list objects.
    return {
        {"volatile-default.bin", graph(volatileData{}), true},
        {"progress-default.bin", graph(PlayingData{}), false},
        {"progress-played.bin", graph(PlayedProgress()), false},
        {"options-default.bin", graph(OptionData{}), true},
        {"options-japanese-low.bin", graph(JapaneseLowOptions()), true},
        {"time-default.bin", graph(HalvTimeRecord{}), true},
        {"time-played.bin", graph(PlayedTimeRecord()), true},
        {"cloud-played.bin", graph(PlayedCloud()), false},
        {"wallet-default.bin", [] { return Enciphered(ValidateData{}); }, true},
        {"costume-default.bin", [] { return Enciphered(CostumeSetData{}); }, true},
    };
}

}  // namespace fixtures
