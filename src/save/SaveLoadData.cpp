#include "save/SaveLoadData.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/crypto/AesCbc.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "save/RoomRapping.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

eng::DateTime Now(eng::DateKind kind) {
    if (SaveLoadData::now) return SaveLoadData::now(kind);
    std::time_t t = std::time(nullptr);
    double seconds = double(t);
    if (kind == eng::DateKind::Local) {
        std::tm local{};
        localtime_r(&t, &local);
        seconds += double(local.tm_gmtoff);
    }
    return eng::DateTime::FromUnixSeconds(seconds, kind);
}

bool FolderSet() {
    // Without a folder the names would land at the filesystem root.
    if (!SaveLoadData::persistentDataPath.empty()) return true;
    eng::log::Error("save files: the data folder is not set");
    return false;
}

bool CipherSet() {
    if (eng::crypto::IsAesKeySize(SaveLoadData::cryptoKey.size()) && SaveLoadData::cryptoIV.size() == 16) return true;
    eng::log::Error("save files: the cipher key or IV setting is missing or of the wrong length");
    return false;
}

bool WriteFile(std::string_view file, std::string_view bytes) {
    return FolderSet() && eng::files::WriteAtomic(SaveLoadData::PathOf(file), bytes);
}

bool WriteFile(std::string_view file, const Bytes& bytes) {
    return FolderSet() && eng::files::WriteAtomic(SaveLoadData::PathOf(file), bytes);
}

template <class T> Bytes GraphOf(const T& record) { return eng::nrbf::Write(record, SaveLoadData::libraryName); }

// Counts that cannot be negative make a record damaged when they are.
template <class T> bool CountsSound(const T&) { return true; }
bool CountsSound(const ValidateData& w) { return w.coin >= 0 && w.hintCoupon >= 0; }

// A decode gives the record, or nothing and why; `partly` is set when some
// field kept its default because the file held a value of the wrong type.
template <class T> std::optional<T> DecodeGraph(const Bytes& bytes, std::string& why, bool&) {
    return eng::nrbf::Read<T>(bytes, &why);
}

template <class T> std::optional<T> DecodeEnciphered(const Bytes& bytes, std::string& why, bool& partly) {
    auto cipher = eng::nrbf::ReadByteArray(bytes, &why);
    if (!cipher) return std::nullopt;
    auto json = RoomRapping::DecryptStringFromBytes(*cipher, AsBytes(SaveLoadData::cryptoKey),
                                                    AsBytes(SaveLoadData::cryptoIV), &why);
    if (!json) return std::nullopt;
    T record;
    eng::JsonReadReport report;
    if (!eng::FromJsonText(*json, record, "save record", &report)) {
        why = "not a JSON object";
        return std::nullopt;
    }
    if (report.refused > 0 || !CountsSound(record)) {
        why = "a number out of range";
        return std::nullopt;
    }
    partly = report.wrongTypes > 0;
    return record;
}

// Strings that are not UTF-8 (a tampered cloud copy) cannot become JSON.
template <class T> std::optional<std::string> JsonOf(const T& record) {
    try {
        return eng::ToJsonText(const_cast<T&>(record));  // the writing visitor only reads the fields
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

template <class T> bool WriteEnciphered(std::string_view file, const T& record) {
    if (!CipherSet()) return false;
    std::string why = "a text is not UTF-8";
    auto json = JsonOf(record);
    auto cipher = json ? RoomRapping::EncryptStringToBytes(*json, AsBytes(SaveLoadData::cryptoKey),
                                                           AsBytes(SaveLoadData::cryptoIV), &why)
                       : std::nullopt;
    if (!cipher) {
        eng::log::Error("save file {} not written: {}", SaveLoadData::PathOf(file), why);
        return false;
    }
    return WriteFile(file, eng::nrbf::WriteByteArray(*cipher));
}

enum class Found { Missing, Read, Damaged, DamagedKept };

// Reads a file that may be missing. One that is there but does not decode
// is moved aside (DamagedKept when that failed, so nothing overwrites it now).
// A record read in part (a field of the wrong type kept its default) is used,
// and a copy of the file is kept aside before anything rewrites it.
template <class T, class Decode> std::pair<Found, std::optional<T>> ReadFile(std::string_view file, Decode decode) {
    std::string path = SaveLoadData::PathOf(file);
    auto read = eng::files::Read(path, eng::files::kSaveFileCap);
    if (read.status == eng::files::ReadResult::Status::Missing) return {Found::Missing, std::nullopt};
    std::string why = read.why;
    bool partly = false;
    if (read) {
        Bytes bytes(read.bytes.begin(), read.bytes.end());
        if (auto record = decode(bytes, why, partly)) {
            if (partly) eng::files::KeepCopy(path);
            return {Found::Read, std::move(record)};
        }
    }
    eng::log::Warn("save file {} is damaged ({}); using defaults", path, why);
    bool movedAside = !eng::files::SetAside(path).empty();
    return {movedAside ? Found::Damaged : Found::DamagedKept, std::nullopt};
}

// The record that a version check has just decoded, so the load that follows
// does not read and decode the same file again. Any write of the file drops it.
template <class T> struct CheckedRecord {
    std::string path;
    std::optional<T> record;
    explicit operator bool() const { return record.has_value(); }
    void reset() { record.reset(); }
};
template <class T> CheckedRecord<T>& Checked() {
    static CheckedRecord<T> checked;
    return checked;
}

// The file's record, or `fresh` written as a new file.
template <class T, class Decode, class Save> T LoadOrCreate(std::string_view file, Decode decode, T fresh, Save save) {
    if (!FolderSet()) return fresh;
    if (auto& checked = Checked<T>(); checked && checked.path == SaveLoadData::PathOf(file)) {
        T record = std::move(*checked.record);
        checked.reset();
        return record;
    }
    auto [found, record] = ReadFile<T>(file, decode);
    if (record) return std::move(*record);
    if (found != Found::DamagedKept) save(fresh);
    return fresh;
}

// The version checks: a file of another version is deleted, so the load that follows starts afresh.
template <class T> void DropOtherVersion(std::string_view file) {
    if (!FolderSet()) return;
    Checked<T>().reset();
    auto [found, record] = ReadFile<T>(file, DecodeGraph<T>);
    if (!record) return;
    if (record->fileVersion == T::kFileVersion) {
        Checked<T>() = {SaveLoadData::PathOf(file), std::move(record)};
        return;
    }
    eng::log::Info("save file {} is of version {}; starting afresh", SaveLoadData::PathOf(file), record->fileVersion);
    std::error_code ec;
    fs::remove(SaveLoadData::PathOf(file), ec);
}

template <class T> T LoadEnciphered(std::string_view file, bool (*save)(const T&)) {
    // Without the cipher settings the file cannot be told from a damaged one: leave it alone.
    if (!CipherSet() || !FolderSet()) return {};
    std::error_code ec;
    if (fs::exists(SaveLoadData::PathOf(file), ec)) eng::log::Info("reading {}", SaveLoadData::PathOf(file));
    return LoadOrCreate(file, DecodeEnciphered<T>, T{}, save);
}

void Remove(std::string_view file) {
    if (!FolderSet()) return;
    if (file == SaveLoadData::dataFile_v2) Checked<PlayingData>().reset();
    if (file == SaveLoadData::timeRecordFile) Checked<HalvTimeRecord>().reset();
    std::error_code ec;
    fs::remove(SaveLoadData::PathOf(file), ec);
}

}  // namespace

volatileData SaveLoadData::CheckSystemFirstRun() {
    if (!FolderSet()) return {};
    auto [found, record] = ReadFile<volatileData>(volatileDataFile, DecodeGraph<volatileData>);
    if (!record) {
        volatileData fresh;
        if (found != Found::DamagedKept) SaveVolatileData(fresh);
        return fresh;
    }
    if (record->fileVersion != volatileData::kFileVersion) {
        record->fileVersion = volatileData::kFileVersion;
        record->serviceCheck = false;  // the terms are asked again
        SaveVolatileData(*record);
    }
    return *record;
}

bool SaveLoadData::SaveVolatileData(const volatileData& record) { return WriteFile(volatileDataFile, GraphOf(record)); }

void SaveLoadData::CheckPrevData() { DropOtherVersion<PlayingData>(dataFile_v2); }

PlayingData SaveLoadData::LoadData() {
    return LoadOrCreate(dataFile_v2, DecodeGraph<PlayingData>, PlayingData{}, SaveData);
}

bool SaveLoadData::SaveData(const PlayingData& record) {
    Checked<PlayingData>().reset();
    return WriteFile(dataFile_v2, GraphOf(record));
}

void SaveLoadData::DeleteSaveFile() {
    Remove(dataFile_v2);
    Remove(optionFile);
    if (onDataReset) onDataReset();
}

OptionData SaveLoadData::LoadOption() {
    return LoadOrCreate(optionFile, DecodeGraph<OptionData>, OptionData{}, SaveOption);
}

bool SaveLoadData::SaveOption(const OptionData& record) { return WriteFile(optionFile, GraphOf(record)); }

void SaveLoadData::CheckPrevTimeRecord() { DropOtherVersion<HalvTimeRecord>(timeRecordFile); }

HalvTimeRecord SaveLoadData::LoadTimeRecord() {
    auto fresh = HalvTimeRecord::New(Now(eng::DateKind::Utc), Now(eng::DateKind::Local));
    return LoadOrCreate(timeRecordFile, DecodeGraph<HalvTimeRecord>, fresh, SaveTimeRecord);
}

bool SaveLoadData::SaveTimeRecord(const HalvTimeRecord& record) {
    Checked<HalvTimeRecord>().reset();
    return WriteFile(timeRecordFile, GraphOf(record));
}

void SaveLoadData::DeleteTimeRecord() { Remove(timeRecordFile); }

ValidateData SaveLoadData::LoadValidateData() { return LoadEnciphered(validateForm, SaveValidateData); }

bool SaveLoadData::SaveValidateData(const ValidateData& record) { return WriteEnciphered(validateForm, record); }

CostumeSetData SaveLoadData::LoadCostumeData() { return LoadEnciphered(userStateData, SaveCostumeData); }

bool SaveLoadData::SaveCostumeData(const CostumeSetData& record) { return WriteEnciphered(userStateData, record); }

DisposableData SaveLoadData::LoadDisposableData() {
    auto decode = [](const Bytes& bytes, std::string&, bool&) {
        return std::optional(DisposableData::FromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    };
    auto createFirstLine = [](const DisposableData& d) { return WriteFile(disposableData, d.FirstLineText()); };
    return LoadOrCreate(disposableData, decode, DisposableData{}, createFirstLine);
}

bool SaveLoadData::SaveDisposableData(const DisposableData& record) { return WriteFile(disposableData, record.ToText()); }

std::vector<std::uint8_t> SaveLoadData::SerializeCloudData(const CloudSavedData& record) { return GraphOf(record); }

std::optional<CloudSavedData> SaveLoadData::DeserializeCloudData(std::span<const std::uint8_t> bytes) {
    // Parsed whole and checked before anything is replaced; oversized data is not read at all.
    if (bytes.size() > kCloudDataCap) {
        eng::log::Warn("saved-game slot data refused: {} bytes, over the {} byte cap", bytes.size(), kCloudDataCap);
        return std::nullopt;
    }
    std::string why;
    auto record = eng::nrbf::Read<CloudSavedData>(bytes, &why);
    if (record && record->playingData.fileVersion != PlayingData::kFileVersion) {
        why = "progress of version " + std::to_string(record->playingData.fileVersion);
        record.reset();
    }
    if (record && !CountsSound(record->validateData)) {
        why = "a negative count in the wallet";
        record.reset();
    }
    if (!record) eng::log::Warn("saved-game slot data is damaged ({})", why);
    return record;
}
