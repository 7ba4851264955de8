// A toolkit-free model of the Options window, reached from the tray menu: the choices Parlo
// offers beyond its classic behaviour. It shows the applied choices each time it is opened;
// OK checks the numbers, applies everything at once and remembers it; Cancel, like the close
// box, drops what was not applied.
//
// Controls, top to bottom, as views lay them out (scripts number them as the constants below):
//   check box 0  pacing on/off, with text boxes 1 and 2 (lines at once, seconds between lines)
//   text box 3   the per-player cooldown in seconds
//   text box 4   a player's name, with the Add and Remove buttons and the ignore list
//   check boxes 2 to 5  the games' choices: all-time scores, no repeats, hints, forgiving answers
//   check box 1  start Parlo at logon
//   check box 6  let several bots run at once
//   OK, Cancel
// A choice added later is a row of ChoiceBoxes() or NumberBoxes() (ui/options_window.cpp) and
// shows after these.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/options.h"
#include "ui/settings_window.h"

namespace parlo {

// An on/off choice of the Options struct, as a check box and as a key of Parlo.ini.
struct ChoiceBox {
    std::string_view caption;
    std::string_view key;
    bool Options::*member;
};

// A number of the Options struct, as a digits box and as a key of Parlo.ini.
struct NumberBox {
    std::string_view label;
    std::string_view key;
    int Options::*member;
    int min;
    int max;
    // Refused in the window with this message when the box holds something else.
    std::string_view refusal;
};

std::span<const ChoiceBox> ChoiceBoxes();
std::span<const NumberBox> NumberBoxes();

class OptionsWindow {
  public:
    static constexpr std::string_view kCaption = "Options";
    static constexpr std::string_view kMenuCaption = "Options...";
    static constexpr std::string_view kErrorTitle = "Error:";

    // Check boxes.
    static constexpr std::size_t kPacingBox = 0;
    static constexpr std::size_t kStartAtLogonBox = 1;
    static constexpr std::size_t kAllTimeScoresBox = 2;
    static constexpr std::size_t kNoRepeatsBox = 3;
    static constexpr std::size_t kHintsBox = 4;
    static constexpr std::size_t kForgivingAnswersBox = 5;
    static constexpr std::size_t kSeveralBotsBox = 6;
    // Text boxes (from 0 here; scripts count them from 1).
    static constexpr std::size_t kBurstText = 0;
    static constexpr std::size_t kSecondsText = 1;
    static constexpr std::size_t kCooldownText = 2;
    static constexpr std::size_t kNameText = 3;
    // Buttons besides OK.
    static constexpr int kAddButton = 0;
    static constexpr int kRemoveButton = 1;

    OptionsWindow();

    std::string caption{kCaption};
    bool loaded = false;
    bool visible = false;
    WindowHandle handle = 0;  // the window on the desktop, once made
    int show_requests = 0;    // as SettingsWindow::show_requests

    std::vector<CheckBox> checks;
    std::vector<TextBox> texts;
    ListBox ignored;
    std::vector<Button> buttons;  // Add, Remove
    Button ok{"OK"};
    Button cancel{"Cancel"};
    std::vector<std::string> description;
    // The games' choices are a group of their own, under this line.
    std::string games_heading = "Games";
    std::string games_note;

    // Fills the controls from what applies now.
    void Show(const Options& options, bool starts_at_logon,
              const std::vector<std::string>& ignored_names);
    // The choices the controls hold, or the message that refuses them.
    struct Reading {
        Options options;
        std::string refusal;  // empty when every number is in its range
    };
    Reading Read(const Options& current) const;

    bool IsTicked(std::size_t check) const { return check < checks.size() && checks[check].ticked; }
    // Pacing's numbers are only for use while pacing is on.
    void EnablePacingNumbers();
    // The check box of a choice of ChoiceBoxes(), and the text box of a number of NumberBoxes().
    static std::size_t ChoiceCheck(std::size_t choice) { return choice == 0 ? 0 : choice + 1; }
    static std::size_t NumberText(std::size_t number) { return number < 3 ? number : number + 1; }

    std::function<void()> on_change;
    void Changed() const {
        if (on_change) on_change();
    }
};

// A whole number in [min, max] written in decimal digits, blanks around it allowed; nothing for
// anything else (a sign, a fraction, a number too large for any range).
std::optional<int> NumberIn(std::string_view text, int min, int max);

}  // namespace parlo
