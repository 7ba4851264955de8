// A toolkit-free model of one bot's settings window: its controls and their state. Views (the
// headless runner, the Win32 user interface) draw it and forward events to the program.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace parlo {

struct Button {
    std::string caption;
    bool enabled = true;
};

struct CheckBox {
    std::string caption;
    bool ticked = false;
    bool enabled = true;
};

struct TextBox {
    std::string label;
    std::string text;
    int max_length = 0;  // in characters (text/characters.h); 0: no limit
    bool digits_only = false;
    bool enabled = true;
    // The label follows the box on its line (" Seconds" after a number) instead of heading it.
    bool label_follows = false;
};

struct ListBox {
    std::string heading;
    std::vector<std::string> rows;
    int selected = -1;
    bool enabled = true;
};

class SettingsWindow {
public:
    static constexpr std::string_view kStart = "START";
    static constexpr std::string_view kStop = "STOP";
    static constexpr std::array<std::string_view, 4> kOptionCaptions = {
        "CD-Rom Lobby", "CD-Rom Gameroom", "Free Lobby", "Free Gameroom"};

    std::string caption;
    bool loaded = false;
    bool visible = false;
    WindowHandle handle = 0;  // the window on the desktop, once loaded

    Button command1{std::string(kStart)};
    bool has_room_options = true;
    std::array<bool, 4> option_enabled{true, true, true, true};
    int selected_option = 0;
    int room_variable = 0;  // the room kind chosen at the last press of command1

    std::vector<CheckBox> checks;  // Check1(0), Check1(1)
    std::optional<TextBox> text1;
    std::optional<TextBox> text2;
    std::vector<Button> buttons;  // Command2, Command3, Command4
    std::optional<ListBox> list1;

    std::vector<std::string> headings;
    std::vector<std::string> description;

    // Where the program moves the focus: a box of a check-box pair, or the list. Each move counts
    // up `focus_moves`, so a view sees a move to the control that already had the focus too.
    struct Focus {
        enum class Control { Check, List };
        Control control = Control::Check;
        int index = 0;  // of the check box
    };
    Focus focus;
    int focus_moves = 0;
    void MoveFocus(Focus to) {
        focus = to;
        ++focus_moves;
    }
    // Counts every time the window is shown from the menu, already shown or not: a view brings
    // the window to the front each time.
    int show_requests = 0;

    // The caption of command1 is the bot's run state.
    bool ShowsStop() const { return command1.caption != kStart; }

    // Typing into a text box replaces its text, as far as the box accepts it: a box for digits
    // refuses other keys. The boxes hold one line: a line break and all after it are dropped.
    static void Type(TextBox& box, std::string_view text);
    // A paste is kept as pasted, one line within the limit: the digits style of an edit control
    // stops keys, not a paste, and the START rules judge what the box holds.
    static void Paste(TextBox& box, std::string_view text);
    // What the box takes of `inserted`, typed or pasted at the caret between `before` and
    // `after`: its first line, as far as the whole text stays within the limit; nothing when
    // the box is full.
    static std::string_view Fitting(const TextBox& box, std::string_view before,
                                    std::string_view inserted, std::string_view after);

    // The two check boxes of a window that has two are an exclusive pair: ticking or unticking
    // one does the opposite to the other, and Text1 (where there is one) is enabled exactly
    // while the second is ticked.
    bool HasCheckPair() const { return checks.size() == 2; }
    void SetPairBox(std::size_t index, bool ticked);

    void SetOptionsEnabled(bool enabled) { option_enabled.fill(enabled); }
    bool IsTicked(std::size_t check) const { return check < checks.size() && checks[check].ticked; }

    // Views listen here; the program calls it after every change it makes.
    std::function<void()> on_change;
    void Changed() const {
        if (on_change) on_change();
    }

private:
    static void Enter(TextBox& box, std::string_view text, bool digits_only);
};

}  // namespace parlo
