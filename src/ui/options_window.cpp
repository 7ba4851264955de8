/*
 * Holds the tables behind the Options window and the window's model. The order of kChoiceBoxes and
 * kNumberBoxes fixes the Parlo.ini keys. Through ChoiceCheck and NumberText, that order also fixes
 * which control each row lands in, once the constructor has slotted the logon box and the name box
 * among them. Show copies the applied options into the controls, and Read copies them back while
 * refusing the first number outside its range.
 */
#include "ui/options_window.h"

#include <array>
#include <charconv>

namespace parlo {
namespace {

// Keep this order. Row 0 is check box 0, and row i (i ≥ 1) is check box i + 1, because the logon
// box is inserted at 1.
constexpr std::array<ChoiceBox, 6> kChoiceBoxes = {{
    {"Pace my posts so that a busy room does not get me gagged", "Pacing", &Options::pacing},
    {"Keep all-time scores", "AllTimeScores", &Options::all_time_scores},
    {"Don't repeat until all were used", "NoRepeats", &Options::no_repeats},
    {"Give hints", "Hints", &Options::hints},
    {"Accept answers typed a little differently", "ForgivingAnswers", &Options::forgiving_answers},
    {"Let several bots run at once", "SeveralBots", &Options::several_bots},
}};

// Row i is text box i for i < 3; the name box comes after them at 3.
constexpr std::array<NumberBox, 3> kNumberBoxes = {{
    {" lines at once", "PacingBurst", &Options::pacing_burst, 1, 20,
     "Lines at once must be a number from 1 to 20."},
    {" seconds between lines", "PacingSeconds", &Options::pacing_seconds, 1, 60,
     "Seconds between lines must be a number from 1 to 60."},
    {" seconds before a player's next command is answered (0: off)", "Cooldown",
     &Options::cooldown_seconds, 0, kLongestCooldownSeconds,
     "The cooldown must be a number from 0 to 3600."},
}};

constexpr std::string_view kStartAtLogon = "Start Parlo when I log on";
// Longer than any chat name the Zone allows.
constexpr int kNameLength = 100;

}  // namespace

std::span<const ChoiceBox> ChoiceBoxes() {
    return kChoiceBoxes;
}
std::span<const NumberBox> NumberBoxes() {
    return kNumberBoxes;
}

std::optional<int> NumberIn(std::string_view text, int min, int max) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Only a leading digit goes on, so a sign such as "-3" is refused before from_chars could read
    // it.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use every remaining character, so "12.5" and "1 2" are refused. A value too
    // large for long long fails with an error code.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return static_cast<int>(value);
}

OptionsWindow::OptionsWindow() {
    for (const ChoiceBox& choice : kChoiceBoxes)
        checks.push_back(CheckBox{std::string(choice.caption)});
    // Six choice boxes plus this one make seven. Inserting at kStartAtLogonBox moves rows 1 to 5
    // down by one, which ChoiceCheck undoes.
    checks.insert(checks.begin() + kStartAtLogonBox, CheckBox{std::string(kStartAtLogon)});
    for (const NumberBox& number : kNumberBoxes) {
        // The box allows as many characters as the maximum has digits, so 20 and 60 allow two.
        TextBox box{std::string(number.label),
                    {},
                    static_cast<int>(std::to_string(number.max).size()),
                    /*digits_only=*/true};
        box.label_follows = true;
        texts.push_back(std::move(box));
    }
    // With the three number boxes already in place, this insert lands at the end, at index 3.
    texts.insert(texts.begin() + kNameText, TextBox{"Ignore the player:", {}, kNameLength});
    ignored.heading = "Ignored players (their lines reach no bot)";
    buttons = {Button{"Add Player"}, Button{"Remove Selected Player"}};
    description = {" Chat manners: Parlo paces its posts, answers each player's commands at most",
                   " once per cooldown, and passes no line of an ignored player to a bot.",
                   " Games: how the game bots keep scores, draw, give hints and take answers.",
                   " More: starting Parlo when you log on, and letting several bots run at once."};
    games_note = "They change how the games score, ask and take answers, and how every bot draws.";
}

void OptionsWindow::Show(const Options& options, bool starts_at_logon,
                         const std::vector<std::string>& ignored_names) {
    for (std::size_t i = 0; i < kChoiceBoxes.size(); ++i)
        checks[ChoiceCheck(i)].ticked = options.*kChoiceBoxes[i].member;
    checks[kStartAtLogonBox].ticked = starts_at_logon;
    for (std::size_t i = 0; i < kNumberBoxes.size(); ++i)
        texts[NumberText(i)].text = std::to_string(options.*kNumberBoxes[i].member);
    // Each opening starts with an empty name box and, through -1, with no ignored player selected.
    texts[kNameText].text.clear();
    ignored.rows = ignored_names;
    ignored.selected = -1;
    // Called last so the pacing numbers are enabled or disabled to match the tick just set.
    EnablePacingNumbers();
}

OptionsWindow::Reading OptionsWindow::Read(const Options& current) const {
    // Starts from current, so any Options field without a control here keeps its applied value.
    Reading reading{current, {}};
    for (std::size_t i = 0; i < kChoiceBoxes.size(); ++i)
        reading.options.*kChoiceBoxes[i].member = checks[ChoiceCheck(i)].ticked;
    for (std::size_t i = 0; i < kNumberBoxes.size(); ++i) {
        const NumberBox& number = kNumberBoxes[i];
        const std::optional<int> value =
            NumberIn(texts[NumberText(i)].text, number.min, number.max);
        // Reading stops at the first refused number and returns its refusal. The numbers after it
        // keep their values from current.
        if (!value) {
            reading.refusal = std::string(number.refusal);
            return reading;
        }
        reading.options.*number.member = *value;
    }
    return reading;
}

void OptionsWindow::EnablePacingNumbers() {
    const bool pacing = checks[kPacingBox].ticked;
    texts[kBurstText].enabled = pacing;
    texts[kSecondsText].enabled = pacing;
}

}  // namespace parlo
