// What other programs may know of parlo.exe's windows: the classes, the settings windows'
// control identifiers, the property that names a window's bot and the tray callback message.
// The views use these, and so does anyone driving parlo.exe as a user would.
#pragma once

#include <windows.h>

#include "platform/win32/win32_shell.h"

namespace parlo::win32 {

inline constexpr const wchar_t* kMainWindowClass = L"ParloMainWindow";
inline constexpr const wchar_t* kSettingsWindowClass = L"ParloSettingsWindow";
// The Options window: its controls have the settings windows' identifiers, OK that of START.
inline constexpr const wchar_t* kOptionsWindowClass = L"ParloOptionsWindow";
// A settings window's bot: its BotId value as the property's handle value.
inline constexpr const wchar_t* kBotProperty = L"Parlo.Bot";
// The tray icon's callback, with the mouse message in its lParam.
inline constexpr UINT kTrayMessage = Win32Shell::kTrayMessage;
// Posted to the main window with a window in wParam, it is posted back to that window with the
// same lParam once parlo.exe gets to it: what was posted to parlo.exe before it has been handled.
inline constexpr const wchar_t* kSettledMessageName = L"Parlo.Settled";

// The settings windows' controls.
enum SettingsControlId : int {
    kStartStopId = 100,
    kFirstOptionId = 110,  // four, in the model's option order
    kFirstCheckId = 120,   // two; the Options window's, up to ten
    kFirstTextId = 130,    // two; the Options window's, up to ten
    kListId = 150,
    kFirstButtonId = 160,  // three: Command2, Command3, Command4
};

}  // namespace parlo::win32
