// Everything the core asks of the platform, handed to the program object as one bundle.
#pragma once

#include "platform/file_store.h"
#include "platform/input_system.h"
#include "platform/random_source.h"
#include "platform/shell.h"
#include "platform/system_info.h"
#include "platform/timer_host.h"
#include "platform/window_system.h"

namespace parlo {

struct Platform {
    WindowSystem& windows;
    InputSystem& input;
    TimerHost& timers;
    RandomSource& random;
    Shell& shell;
    FileStore& files;
    SystemInfo& system;
};

}  // namespace parlo
