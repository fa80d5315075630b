// Reads and writes the seven save files in the persistent data folder.
//
// Every write replaces the whole file through a temporary file and a rename,
// so a crash leaves the old file or the new one. A file that exists but
// cannot be read, parsed or deciphered is kept aside under a new name,
// logged, and treated as missing: its default record is used and written.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "save/CloudSavedData.h"
#include "save/CostumeSetData.h"
#include "save/DisposableData.h"
#include "save/HalvTimeRecord.h"
#include "save/OptionData.h"
#include "save/PlayingData.h"
#include "save/ValidateData.h"
#include "save/VolatileData.h"

class SaveLoadData {
public:
    // Set by the core from its settings before the first call.
    static inline std::string persistentDataPath;
    static inline std::string cryptoKey;  // 24 characters whose UTF-8 bytes are the AES key; never logged
    static inline std::string cryptoIV;   // 16 characters
    // The game library that object graphs name for the game's types (the
    // "saveLibraryName" setting). The default is the name the reference
    // generator's assembly gets, so our files match its golden files byte for byte.
    static constexpr std::string_view kDefaultLibraryName = "qmh, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static inline std::string libraryName{kDefaultLibraryName};
    // Called at the end of a data reset so that the state manager reloads
    // (and so recreates) the progress and options records.
    static inline std::function<void()> onDataReset;
    // The clock that stamps new time records; the system clock when empty.
    static inline std::function<eng::DateTime(eng::DateKind)> now;

    // File names, appended as they are (leading slash included) to the folder.
    static constexpr std::string_view optionFile = "/qmh_opdata.bin";
    static constexpr std::string_view timeRecordFile = "/qmh_record.bin";
    static constexpr std::string_view volatileDataFile = "/qmh_init.bin";
    static constexpr std::string_view userStateData = "/qmh_state.bin";
    static constexpr std::string_view disposableData = "/qmh_onedata.ini";
    static constexpr std::string_view dataFile_v2 = "/qmh_data.bin";
    static constexpr std::string_view validateForm = "/qmh_top10.dac";

    // The first-run record; a record of another version is reset (terms asked again) and rewritten.
    static volatileData CheckSystemFirstRun();
    static bool SaveVolatileData(const volatileData& record);

    // Deletes the progress file when its version is not the current one.
    static void CheckPrevData();
    static PlayingData LoadData();
    static bool SaveData(const PlayingData& record);
    // Deletes the progress and options files, then calls onDataReset.
    static void DeleteSaveFile();

    static OptionData LoadOption();
    static bool SaveOption(const OptionData& record);

    static void CheckPrevTimeRecord();
    static HalvTimeRecord LoadTimeRecord();
    static bool SaveTimeRecord(const HalvTimeRecord& record);
    static void DeleteTimeRecord();

    static ValidateData LoadValidateData();
    static bool SaveValidateData(const ValidateData& record);

    static CostumeSetData LoadCostumeData();
    static bool SaveCostumeData(const CostumeSetData& record);

    // A missing file is created with line 1 only.
    static DisposableData LoadDisposableData();
    static bool SaveDisposableData(const DisposableData& record);

    // The bytes of the game-services saved-game slot; a read refuses more than
    // the cap, another root class, progress of another version or negative counts.
    static constexpr std::size_t kCloudDataCap = std::size_t(1) << 20;
    static std::vector<std::uint8_t> SerializeCloudData(const CloudSavedData& record);
    static std::optional<CloudSavedData> DeserializeCloudData(std::span<const std::uint8_t> bytes);

    static std::string PathOf(std::string_view file) { return persistentDataPath + std::string(file); }
};
