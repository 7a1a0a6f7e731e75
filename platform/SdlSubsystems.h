#pragma once
// SDL starts and stops its subsystems (and the event queue under them)
// without a lock of its own. The sound device starts on a worker thread
// while the controllers start on the main thread: both hold this lock
// around SDL_SetHint, SDL_InitSubSystem and SDL_QuitSubSystem.

#include <mutex>

namespace vornel {

inline std::mutex& sdlSubsystemLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace vornel
