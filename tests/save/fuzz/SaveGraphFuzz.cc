// libFuzzer entry for the save files' readers: any bytes end in a record or
// a refusal, through the object-graph reader, the decipher and the JSON of
// the two enciphered records. Built apart from the unit tests (the .cc
// suffix keeps it out of them) as the clang-only target save_graph_fuzz; the
// test save.graph_fuzz runs it for QMH_FUZZ_SECONDS from the golden files
// and the seeds.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/serial/NrbfReader.h"
#include "save/CloudSavedData.h"
#include "save/CostumeSetData.h"
#include "save/HalvTimeRecord.h"
#include "save/OptionData.h"
#include "save/RoomRapping.h"
#include "save/ValidateData.h"
#include "save/VolatileData.h"

namespace {
constexpr std::string_view kKey = "MarbleOwlGardenKT_Window";
constexpr std::string_view kIv = "CopperKiteDawn42";
std::span<const std::uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

void ReadRecords(std::string_view json) {
    ValidateData wallet;
    CostumeSetData costume;
    eng::JsonReadReport report;
    (void)eng::FromJsonText(json, wallet, "wallet", &report);
    (void)eng::FromJsonText(json, costume, "costume", &report);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    std::span<const std::uint8_t> bytes(data, size);
    (void)eng::nrbf::Read<PlayingData>(bytes);
    (void)eng::nrbf::Read<CloudSavedData>(bytes);
    (void)eng::nrbf::Read<OptionData>(bytes);
    (void)eng::nrbf::Read<HalvTimeRecord>(bytes);
    (void)eng::nrbf::Read<volatileData>(bytes);
    // An enciphered file: the byte array, deciphered, read as a record.
    if (auto cipher = eng::nrbf::ReadByteArray(bytes))
        if (auto json = RoomRapping::DecryptStringFromBytes(*cipher, Bytes(kKey), Bytes(kIv))) ReadRecords(*json);
    // The same readers on the bytes as deciphered text, so the JSON side is reached as often.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadRecords(text);
    if (auto cipher = RoomRapping::EncryptStringToBytes(text, Bytes(kKey), Bytes(kIv)))
        (void)RoomRapping::DecryptStringFromBytes(*cipher, Bytes(kKey), Bytes(kIv));
    eng::log::Clear();
    return 0;
}
