// The real platform: every interface of the core on user32, kernel32 and shell32.
#pragma once

#include "platform/platform.h"
#include "platform/win32/win32_file_store.h"
#include "platform/win32/win32_input_system.h"
#include "platform/win32/win32_messages.h"
#include "platform/win32/win32_random.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_system_info.h"
#include "platform/win32/win32_timer_host.h"
#include "platform/win32/win32_window_system.h"

namespace parlo::win32 {

struct Win32Platform {
    MessageSender messages;
    Win32WindowSystem windows{messages};
    Win32InputSystem input{messages};
    Win32TimerHost timers;
    Win32Random random;
    Win32Shell shell;
    Win32FileStore files;
    Win32SystemInfo system;

    Platform platform() { return Platform{windows, input, timers, random, shell, files, system}; }
};

}  // namespace parlo::win32
