#include "engine/render/SdlLibs.h"

#include <type_traits>

#include "engine/core/Log.h"

namespace eng::sdllib {
namespace {

// Opens `soname` and fills every field of `table`; false when anything is missing.
template <class Table, class Fill> bool Open(const char* soname, Table& table, Fill fill) {
    void* lib = SDL_LoadObject(soname);
    if (!lib) {
        log::Warn("{} cannot be opened: {}", soname, SDL_GetError());
        return false;
    }
    bool ok = true;
    fill([&](auto& field, const char* name) {
        field = reinterpret_cast<std::remove_reference_t<decltype(field)>>(SDL_LoadFunction(lib, name));
        if (!field) {
            log::Warn("{} has no {}", soname, name);
            ok = false;
        }
    });
    // Kept open for the process: pictures and sounds may be asked for at any time.
    return ok;
}

}  // namespace

#define ENG_LIB_LOAD(f) load(table.f, #f);
#define ENG_LIB_TABLE(Getter, Table, soname, functions)                                     \
    const Table* Getter() {                                                               \
        static Table table;                                                               \
        static const bool ok = Open(soname, table, [&](auto load) { functions(ENG_LIB_LOAD) }); \
        return ok ? &table : nullptr;                                                     \
    }
ENG_LIB_TABLE(ImageLib, Image, "libSDL2_image-2.0.so.0", ENG_IMAGE_FUNCTIONS)
ENG_LIB_TABLE(MixerLib, Mixer, "libSDL2_mixer-2.0.so.0", ENG_MIXER_FUNCTIONS)
#undef ENG_LIB_TABLE
#undef ENG_LIB_LOAD

}  // namespace eng::sdllib
