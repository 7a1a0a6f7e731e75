#include "SdlMixerLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace vornel {

namespace {
// The run-time name of SDL2_mixer 2.x.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

const SdlMixerLibrary* loadNow() {
    // Kept open for the whole process: the mixer's own threads outlive
    // every object that uses it.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    static SdlMixerLibrary library;
    bool complete = true;
#define VORNEL_MIXER_RESOLVE(name)                                                   \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    complete = complete && library.name;
    VORNEL_MIXER_FUNCTIONS(VORNEL_MIXER_RESOLVE)
#undef VORNEL_MIXER_RESOLVE
    return complete ? &library : nullptr;
}
}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::load() {
    static std::once_flag once;
    static const SdlMixerLibrary* library = nullptr;
    std::call_once(once, [] { library = loadNow(); });
    return library;
}

}  // namespace vornel
