// The simulated shell records what the program shows so tests and transcripts can read it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/shell.h"

namespace parlo::sim {

class SimShell final : public Shell {
public:
    struct Message {
        std::string title;
        std::string text;
        friend bool operator==(const Message&, const Message&) = default;
    };

    void ShowMessage(std::string_view title, std::string_view text) override {
        messages.push_back(Message{std::string(title), std::string(text)});
        if (on_message) on_message(messages.back());
    }
    void Beep() override {
        ++beeps;
        if (on_beep) on_beep();
    }
    bool AddTrayIcon(std::string_view tip) override {
        ++tray_adds;
        if (tray_add_failures > 0) {
            --tray_add_failures;
            return false;
        }
        tray_icon = true;
        tray_tip = std::string(tip);
        if (on_tray) on_tray(true);
        return true;
    }
    void DeleteTrayIcon() override {
        tray_icon = false;
        if (on_tray) on_tray(false);
    }
    void PopUpTrayMenu() override {
        ++menu_pop_ups;
        if (on_menu) on_menu();
    }
    bool AnotherInstanceRuns() override { return another_instance; }
    void HideFromTaskList() override { in_task_list = false; }
    bool VisibleInTaskList() override { return in_task_list; }
    bool MainWindowShown() override { return main_window_shown; }
    void HideMainWindow() override { main_window_shown = false; }
    bool StartsAtLogon() override { return run_value == LogonCommand(program_path, folder); }
    bool SetStartAtLogon(bool start) override {
        if (run_key_refuses) return false;
        if (start) {
            run_value = LogonCommand(program_path, folder);
        } else {
            run_value.reset();
        }
        return true;
    }

    std::vector<Message> messages;
    int beeps = 0;
    bool tray_icon = false;
    std::string tray_tip;
    int tray_adds = 0;
    // This many adds of the icon fail from now on, as before the taskbar is up.
    int tray_add_failures = 0;
    int menu_pop_ups = 0;
    bool another_instance = false;
    bool in_task_list = true;
    // Another program may show the hidden main window.
    bool main_window_shown = false;
    // The Run key's value for Parlo, and where this program lives.
    std::optional<std::string> run_value;
    std::string program_path = "C:\\Program Files\\Parlo\\parlo.exe";
    // The folder the program works in.
    std::string folder = "C:\\Users\\Zoë\\My Parlo";
    bool run_key_refuses = false;

    std::function<void(const Message&)> on_message;
    std::function<void()> on_beep;
    std::function<void(bool shown)> on_tray;
    std::function<void()> on_menu;
};

}  // namespace parlo::sim
