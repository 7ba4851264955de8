// Start-up, the tray icon and Exit: the texts and the choice that start-up makes.
#pragma once

#include <string>
#include <string_view>

namespace parlo {

// The tray icon's tip.
inline constexpr std::string_view kTrayTip = "Parlo v1.0";
// The mouse messages on the tray icon that open the menu.
inline constexpr int kTrayLeftButtonDown = 513;
inline constexpr int kTrayRightButtonDown = 516;

// Posted into every room kind at start-up and at Exit.
std::string LoadedBanner();
std::string UnloadedBanner();

// True when the system named by ClsOs reads and posts the chat with focus and keystrokes,
// false for window messages (also for a name it does not know, or none).
bool KeystrokeDeliveryFor(std::string_view os_name);

}  // namespace parlo
