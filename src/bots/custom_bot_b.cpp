// CustomBOT B: trigger/answer pairs written by the user; a chat line equal to a trigger
// (letter case aside) gets that trigger's answer, and "!list" lists the triggers. The pairs
// live in two files read side by side: LISTB.log (triggers) and LISTC.log (answers).
#include "bots/all_bots.h"
#include "bots/custom_bot.h"
#include "engine/program.h"
#include "text/characters.h"

namespace parlo {
namespace {

constexpr std::string_view kTriggerFile = "LISTB.log";
constexpr std::string_view kAnswerFile = "LISTC.log";
constexpr std::string_view kListCommand = "!list";
constexpr std::string_view kListingHead = "*** Custom Commands: ";
// A listing message longer than this is closed by the next trigger.
constexpr std::size_t kListingLength = 200;
// Attempts to bring the file pair back in step after a failed write of the answers.
constexpr int kPairRounds = 10;

class CustomBotB final : public custom::CustomBot {
  public:
    explicit CustomBotB(Program& program) : CustomBot(program, "CustomBOT B") {
        window_.buttons = {Button{"Add Response"}, Button{"Remove Selected Line"},
                           Button{"ClearTrigger/Response List"}};
        Text2().label = "Response Text:";
        List1().heading = "Trigger, Response";
        window_.headings = {"What is CustomBOT B?"};
        window_.description = {" CustomBOT B: matches 1 trigger with 1 preset response text."};
    }

    BotId Id() const override { return BotId::CustomB; }
    std::string_view MenuCaption() const override { return "CustomBOT B"; }

    void OnLoad() override {
        LoadDefaults();
        triggers_ = ReadList(kTriggerFile);
        answers_ = ReadList(kAnswerFile);
        if (triggers_.size() != answers_.size()) {
            // The hidden lists keep what was read; the visible one stays empty until cleared.
            Refuse("Error Loading Saved Trigger/Response List!");
            return;
        }
        for (std::size_t i = 0; i < triggers_.size(); ++i) {
            List1().rows.push_back(DisplayRow(triggers_[i], answers_[i]));
        }
    }

    bool IsPlayerCommand(std::string_view text) const override {
        if (text == kListCommand) return true;
        for (const std::string& trigger : triggers_) {
            if (Lower(trigger) == text) return true;
        }
        return false;
    }
    std::vector<std::string> Commands() const override {
        std::vector<std::string> commands{std::string(kListCommand)};
        for (const std::string& trigger : triggers_) commands.push_back(Lower(trigger));
        return commands;
    }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        if (text == kListCommand) {
            if (!program_.TryStartCooldown()) return;
            PostListing(room);
        }
        for (std::size_t i = 0; i < triggers_.size(); ++i) {
            // Lists out of step (a damaged file pair) may leave a trigger without an answer.
            if (Lower(triggers_[i]) == text && i < answers_.size()) {
                program_.PostChat(Frame(speaker, answers_[i]), room);
            }
        }
    }

  protected:
    std::string CommandWords() const override { return "Commands: !list"; }

    std::optional<std::string_view> SaveLists() override {
        FileStore& files = program_.Platforms().files;
        // Keep the pair on disk in step: the answers are written only after the triggers, and
        // if they fail the pair is brought back in step by whichever write goes through first,
        // the previous triggers put back or the answers tried again. A disk that refuses every
        // write is given up on after a few rounds.
        const std::optional<std::string> previous_triggers = files.Read(kTriggerFile);
        if (!WriteListFile(files, kTriggerFile, triggers_)) return kTriggerFile;
        for (int round = 0; round < kPairRounds; ++round) {
            if (WriteListFile(files, kAnswerFile, answers_)) return std::nullopt;
            if (files.Replace(kTriggerFile, previous_triggers.value_or(std::string())))
                return kAnswerFile;
        }
        return kAnswerFile;
    }

    void Add() override {
        ReplaceAll(Text1().text, "~", " ");
        ReplaceAll(Text2().text, "~", " ");
        const std::string& trigger_text = Text1().text;
        const std::string& answer = Text2().text;
        if (answer == trigger_text)
            return Refuse("Response Text cannot be identical to Trigger Text.");
        if (answer.empty()) return Refuse("Response Text is missing.");
        if (trigger_text.empty()) return Refuse("Trigger Text is missing.");
        std::string trigger = Lower(trigger_text);
        if (FindStringExact(triggers_, trigger) >= 0) return Refuse("That trigger already exists.");
        List1().rows.push_back(DisplayRow(trigger, answer));
        triggers_.push_back(std::move(trigger));
        answers_.push_back(answer);
    }

    void RemoveRow(int row) override {
        const auto index = static_cast<std::size_t>(row);
        List1().rows.erase(List1().rows.begin() + row);
        if (index < triggers_.size()) triggers_.erase(triggers_.begin() + row);
        if (index < answers_.size()) answers_.erase(answers_.begin() + row);
    }

    void ClearLists() override {
        List1().rows.clear();
        triggers_.clear();
        answers_.clear();
    }

  private:
    static std::string DisplayRow(std::string_view trigger, std::string_view answer) {
        std::string row(trigger);
        row += ',';
        row += answer;
        return row;
    }

    // Each trigger once, in order; a message that has grown past the limit is closed by the
    // trigger that comes up next.
    void PostListing(RoomKind room) {
        std::string message(kListingHead);
        bool holds_trigger = false;
        for (std::size_t i = 0; i < triggers_.size(); ++i) {
            const std::string& trigger = triggers_[i];
            // The limit keeps a line within the chat input, which counts UTF-16 units: never
            // fewer than the characters.
            if (Utf16Length(message) > kListingLength) {
                program_.PostChat(message + trigger + "  ***", room);
                message = kListingHead;
                holds_trigger = false;
                continue;
            }
            message += trigger;
            message += i + 1 == triggers_.size() ? "  ***" : ", ";
            holds_trigger = true;
        }
        if (holds_trigger) program_.PostChat(message, room);
    }

    EntryList triggers_;  // List2, lower-cased as added
    EntryList answers_;   // List3; row i answers trigger i
};

}  // namespace

std::unique_ptr<Bot> MakeCustomBotB(Program& program) {
    return std::make_unique<CustomBotB>(program);
}

}  // namespace parlo
