// CustomBOT A: one trigger written by the user; a chat line equal to it (letter case aside)
// is answered with one of the user's answers, drawn at random. The answers live in LIST.log.
#include <cmath>

#include "bots/all_bots.h"
#include "bots/custom_bot.h"
#include "engine/program.h"
#include "text/characters.h"

namespace parlo {
namespace {

// The one file that OnLoad reads into the visible list and SaveLists writes back.
constexpr std::string_view kListFile = "LIST.log";

class CustomBotA final : public custom::CustomBot {
  public:
    explicit CustomBotA(Program& program) : CustomBot(program, "CustomBOT A") {
        window_.buttons = {Button{"Add Response"}, Button{"Remove Selected Response"},
                           Button{"Clear Response List"}};
        List1().heading = "Random Responses";
        window_.headings = {"What is CustomBOT A?"};
        window_.description = {
            " CustomBOT A: looks for zone text matching your exact trigger text and then ",
            " responds with a randomly selected text entry from the listbot on this form."};
    }

    BotId Id() const override { return BotId::CustomA; }
    std::string_view MenuCaption() const override { return "CustomBOT A"; }

    void OnLoad() override {
        LoadDefaults();
        // An unreadable file gives an empty list here, so the window starts empty and saving is
        // held back for the run.
        EntryList saved = ReadList(kListFile);
        auto& rows = List1().rows;
        rows.insert(rows.end(), std::make_move_iterator(saved.begin()),
                    std::make_move_iterator(saved.end()));
    }

    bool IsPlayerCommand(std::string_view text) const override {
        // Only the trigger side is passed through Lower, so text with any upper-case letter cannot
        // match.
        return text == Lower(window_.text1->text);
    }
    std::vector<std::string> Commands() const override { return {Lower(window_.text1->text)}; }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        if (text != Lower(Text1().text)) return;
        const auto& answers = List1().rows;
        if (answers.empty()) return;
        // Every answer can be drawn, the last one included.
        const double n = static_cast<double>(answers.size());
        // With 3 answers and a draw of 0.5, 0.5 * 3 = 1.5 floors to row 1.
        auto row = static_cast<std::size_t>(std::floor(program_.Random() * n));
        if (row >= answers.size()) row = answers.size() - 1;  // r * n rounded up to n
        program_.PostChat(Frame(speaker, answers[row]), room);
    }

  protected:
    std::string CommandWords() const override { return "Command: " + window_.text1->text; }

    std::optional<std::string_view> SaveLists() override {
        // On failure the file name goes back to OnCommand1, which tells the user the list lives
        // only in the window.
        if (WriteListFile(program_.Platforms().files, kListFile, List1().rows)) return std::nullopt;
        return kListFile;
    }

    void Add() override {
        // Tildes become blanks before the checks, as START does for the trigger.
        ReplaceAll(Text2().text, "~", " ");
        const std::string& answer = Text2().text;
        // The answer is compared with the trigger as typed, not lowered, so an answer that differs
        // only in letter case is accepted.
        if (answer == Text1().text)
            return Refuse("Response Text cannot be identical to Trigger Text.");
        if (answer.empty()) return Refuse("Response Text is too short.");
        // Duplicates are allowed, and each copy raises that answer's chance of being drawn.
        List1().rows.push_back(answer);
    }

    // OnButton has already checked row against the list size.
    void RemoveRow(int row) override { List1().rows.erase(List1().rows.begin() + row); }

    void ClearLists() override { List1().rows.clear(); }
};

}  // namespace

std::unique_ptr<Bot> MakeCustomBotA(Program& program) {
    return std::make_unique<CustomBotA>(program);
}

}  // namespace parlo
