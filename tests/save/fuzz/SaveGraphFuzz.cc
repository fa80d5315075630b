// libFuzzer entry for the object-graph reader: any bytes end in a record or
// a refusal. Built apart from the unit tests (the .cc suffix keeps it out of
// them) as the clang-only target save_graph_fuzz; the test save.graph_fuzz
// runs it for QMH_FUZZ_SECONDS from the golden files and the seeds.
#include <cstdint>
#include <span>

#include "engine/serial/NrbfReader.h"
#include "save/CloudSavedData.h"
#include "save/HalvTimeRecord.h"
#include "save/OptionData.h"
#include "save/VolatileData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    (void)eng::nrbf::Read<PlayingData>(bytes);
    (void)eng::nrbf::Read<CloudSavedData>(bytes);
    (void)eng::nrbf::Read<OptionData>(bytes);
    (void)eng::nrbf::Read<HalvTimeRecord>(bytes);
    (void)eng::nrbf::Read<volatileData>(bytes);
    (void)eng::nrbf::ReadByteArray(bytes);
    return 0;
}
