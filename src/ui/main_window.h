// The hidden main window: its caption, its visibility and the tray menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/bot_id.h"

namespace parlo {

struct MenuItem {
    BotId bot = BotId::None;  // None for the separator and Exit
    std::string caption;
    bool checked = false;
    bool separator = false;
    bool opens_options = false;  // "Options..."
};

struct MainWindow {
    static constexpr std::string_view kCaption = " Parlo v1.0";
    static constexpr std::string_view kTrayTip = "Parlo v1.0";

    bool visible = false;
    // The fifteen bot items in menu order, the separator, "Options..." and Exit.
    std::vector<MenuItem> menu;

    MenuItem* ItemFor(BotId bot) {
        for (MenuItem& item : menu) {
            if (item.bot == bot && !item.separator && bot != BotId::None) return &item;
        }
        return nullptr;
    }

    std::function<void()> on_change;
    void Changed() const {
        if (on_change) on_change();
    }
};

}  // namespace parlo
