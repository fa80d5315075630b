// libFuzzer entry for the object-graph reader: any bytes end in a record or
// a refusal. Built apart from the unit tests (the .cc suffix keeps it out of
// them), for example:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. -Isrc \
//     tests/save/fuzz/SaveGraphFuzz.cc engine/serial/*.cpp src/save/PlayingData.cpp \
//     engine/core/Log.cpp engine/core/Enum.cpp engine/core/DateTime.cpp -lfmt -o save_graph_fuzz
//   ./save_graph_fuzz -max_total_time=60 tests/data/save/fuzz-seeds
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
