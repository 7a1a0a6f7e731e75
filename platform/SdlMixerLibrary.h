#pragma once
// SDL2_mixer, and the SDL2 under it, loaded while the program runs rather
// than when it starts. The mixer pulls in some forty further libraries
// (synthesiser, decoders, sound servers) whose loading takes longer than
// showing the first window, so the programs load it on a worker thread
// (SdlAudioDevice). The players call the mixer through this table.

#include <SDL.h>
#include <SDL_mixer.h>

namespace vornel {

#define VORNEL_MIXER_FUNCTIONS(X)                                                                     \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetCurrentAudioDriver) X(SDL_Delay) \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_Init) X(Mix_Quit) X(Mix_AllocateChannels)                 \
    X(Mix_QuerySpec) X(Mix_LoadWAV) X(Mix_FreeChunk) X(Mix_PlayChannel) X(Mix_Playing)                 \
    X(Mix_HaltChannel) X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_PlayingMusic)            \
    X(Mix_HaltMusic) X(Mix_GetMusicType) X(Mix_MusicDuration)

struct SdlMixerLibrary {
#define VORNEL_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    VORNEL_MIXER_FUNCTIONS(VORNEL_MIXER_POINTER)
#undef VORNEL_MIXER_POINTER

    // The library, loaded by the first call (any thread; later calls wait
    // for the first and share its result). Null when it is missing or lacks
    // one of the functions: then there is no sound.
    static const SdlMixerLibrary* load();
};

}  // namespace vornel
