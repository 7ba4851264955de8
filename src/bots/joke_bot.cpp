// JokeBOT: tells a two-line joke on "!joke", or on its own every so many seconds.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "bots/all_bots.h"
#include "bots/responder_support.h"
#include "engine/program.h"

namespace parlo {
namespace {

using responders::kSecondBox;
using responders::kTriggerBox;

// Only ASCII '0' to '9' count, so other digits fail the parse.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number with optional blanks around it, a sign, a fraction and an exponent; the
// digits-only box normally holds plain digits, but pasted text can hold anything.
std::optional<double> ParseNumber(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skip_blanks = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skip_blanks();
    // The token starts after the leading blanks so that strtod gets only the number.
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) ++i, ++digits;
    }
    // A sign or point with no digit, such as "-" or ".", is rejected, while "-.5" passes with one
    // digit.
    if (digits == 0) return std::nullopt;
    // An 'e' must be followed by digits, after an optional sign: "2e3" passes, but "1e" and "1e+"
    // are rejected.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) ++j;
            i = j;
        } else {
            return std::nullopt;
        }
    }
    const std::size_t end = i;
    skip_blanks();
    // Anything left after the trailing blanks fails the parse, so "60s" gives no number.
    if (i != n) return std::nullopt;
    // The token has already passed the checks above, so strtod reads all of it.
    return std::strtod(text.substr(start, end - start).c_str(), nullptr);
}

// Nearest integer, an exact half going to the even one.
std::int16_t RoundHalfEven(double value) {
    // For 2.5, lower is 2 and even, so the result is 2. For 3.5 it is 4. For -2.5, lower is -3 and
    // odd, so the result is -2.
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1;
    // The only caller passes values from 1 to 999, which fit in an int16.
    return static_cast<std::int16_t>(rounded);
}

// Tells a joke on "!joke" when the trigger box is ticked. When the interval box is ticked, it also
// tells one on the one-second Timer2 tick after the set number of seconds.
class JokeBot final : public Bot {
  public:
    explicit JokeBot(Program& program) : Bot(program) {
        responders::LayOutWindow(
            window_, "JokeBOT", {"What is JokeBOT?"},
            {" JokeBOT will send a joke to the Target Window when the",
             " trigger ( !joke ) is detected or at a predetermined time ", " interval."});
        responders::AddCheckPair(window_, "Respond to Trigger ( !joke )",
                                 "Use Predetermined Interval",
                                 responders::MakeTextBox("60", 4, " Seconds"));
        window_.text1->label_follows = true;
    }

    BotId Id() const override { return BotId::Joke; }
    std::string_view MenuCaption() const override { return "JokeBOT"; }

    void OnLoad() override {
        // The box is made digits-only before the saved choices load.
        window_.text1->digits_only = true;
        responders::LoadPairDefaults(window_);
        FillJokeTables(program_.ContentTables());
        // The user's own jokes are added to the content tables, so TellJoke can draw them as well.
        InsertOwnRows(program_.ContentTables(), OwnTable::Jokes,
                      program_.ReadOwnTable(OwnTable::Jokes));
        program_.DescribeOwnRows(window_, OwnTable::Jokes);
    }

    bool IsPlayerCommand(std::string_view text) const override {
        // The command exists only while the trigger box is ticked.
        return window_.IsTicked(kTriggerBox) && text == "!joke";
    }
    std::vector<std::string> Commands() const override {
        if (!window_.IsTicked(kTriggerBox)) return {};
        return {"!joke"};
    }

    void OnChat(std::string& text, std::string& /*speaker*/, RoomKind room) override {
        if (!window_.IsTicked(kTriggerBox)) return;
        if (text != "!joke") return;
        TellJoke(room, LineKind::Kept);
    }

    // The one-second tick counts whatever bot runs; only a running interval bot tells a joke.
    void OnTimer(TimerId id) override {
        if (id != TimerId::Timer2) return;
        ++tick_count_;
        // Fires once the count passes the interval, so with 60 a joke comes on the 61st tick.
        if (tick_count_ <= interval_seconds_) return;
        if (Running() && window_.IsTicked(kSecondBox) && !StepMustWait()) {
            TellJoke(Room(), LineKind::Unprompted);
        }
        // The count restarts even when no joke was told, so a stopped or waiting bot still keeps
        // the same rhythm.
        tick_count_ = 0;
    }

    // Read by JokeIntervalSeconds; it stays 0 until the interval box is used at start.
    int IntervalSeconds() const { return interval_seconds_; }

    void OnMinuteTick(bool announce) override {
        // Without the trigger box there is no command to announce.
        if (announce && window_.IsTicked(kTriggerBox)) {
            Post(Banner("Parlo v1.0 -- JokeBOT: Running -- Command: !joke"), LineKind::Unprompted);
        }
    }

    void OnCommand1() override {
        program_.ReadRoomOption(*this);
        if (window_.ShowsStop()) {
            program_.MarkStopped(*this);
            // Re-enables every check box that the start locked.
            for (CheckBox& box : window_.checks) box.enabled = true;
            Post(Banner("Parlo v1.0 - JokeBOT: Off "));
            if (window_.IsTicked(kSecondBox)) window_.text1->enabled = true;
            // Pairs with ArmMinuteTick, which the start path calls only when the interval box is
            // not ticked.
            DisarmMinuteTick();
            program_.HideWindow(*this);
            window_.Changed();
            return;
        }
        if (program_.RefuseIfBusy(*this)) return;
        program_.MarkRunning(*this);
        responders::SetPairEnabled(window_, false);
        program_.SetRoomFromWindow(*this);
        if (window_.IsTicked(kTriggerBox)) {
            Post(Banner("Parlo v1.0 -- JokeBOT: On -- Command: !joke"));
        }
        if (window_.IsTicked(kSecondBox)) {
            // An unusable interval never refuses the start; it becomes the default.
            std::string& interval = window_.text1->text;
            const std::optional<double> value = ParseNumber(interval);
            // Text that does not parse, or falls outside 1 to 999, is written back as "60": "0.4",
            // "1000" and "abc" all become "60", while "2.5" is kept.
            if (!value || *value < 1 || *value > 999) interval = "60";
            // The box text now always parses, and rounding half to even turns a kept "2.5" into an
            // interval of 2.
            interval_seconds_ = RoundHalfEven(ParseNumber(interval).value_or(60));
            // The banner shows the box text as it stands, not the rounded number.
            Post(Banner("Parlo v1.0 -- JokeBOT: On -- " + interval + " Second Intervals"));
        } else {
            // Without the interval box, the minute tick is armed for the running announcements.
            ArmMinuteTick();
        }
        program_.HideWindow(*this);
        window_.Changed();
    }

  private:
    // Question, a short pause, then the answer from the same row.
    void TellJoke(RoomKind room, LineKind kind) {
        const Tables& tables = program_.ContentTables();
        // One row is drawn for both lines, so the question and answer tables must stay aligned row
        // for row.
        const int row = program_.RandomRow(tables.joke_questions.size(), unused_);
        if (const std::string* question = responders::RowAt(tables.joke_questions, row)) {
            program_.PostChat(*question, room, kind);
        }
        // The 50 pause separates the question from its answer.
        program_.Pause(50);
        if (const std::string* answer = responders::RowAt(tables.joke_answers, row)) {
            program_.PostChat(*answer, room, kind);
        }
    }

    std::int16_t tick_count_ = 0;
    // Set only when the bot is started with the interval box ticked.
    std::int16_t interval_seconds_ = 0;
    UnusedRows unused_;  // the jokes told this round
};

}  // namespace

std::unique_ptr<Bot> MakeJokeBot(Program& program) {
    return std::make_unique<JokeBot>(program);
}

// Returns 0 for any bot that is not a JokeBot.
int JokeIntervalSeconds(const Bot& bot) {
    const auto* joke = dynamic_cast<const JokeBot*>(&bot);
    return joke ? joke->IntervalSeconds() : 0;
}

}  // namespace parlo
