// ScrambleBOT: a word or title with its letters turned around and a hint; the first player to
// type it gets a point. The minute tick repeats an unsolved puzzle once, then gives the answer.
#include <memory>
#include <string>

#include "bots/all_bots.h"
#include "bots/quiz_games.h"
#include "engine/program.h"

namespace parlo {
namespace {

class ScrambleBot final : public Bot {
  public:
    explicit ScrambleBot(Program& program) : Bot(program) {
        window_.caption = "ScrambleBOT";
        window_.headings = {"What is ScrambleBOT?", "Target Window"};
        window_.description = {
            " ScrambleBOT posts a scrambled word or title with a hint.",
            " The first player to type it gets a point; an unsolved",
            " word is answered after two minutes. Command: !top5",
        };
    }

    BotId Id() const override { return BotId::Scramble; }
    std::string_view MenuCaption() const override { return "ScrambleBOT"; }

    void OnLoad() override {
        window_.selected_option = 0;
        if (!table_filled_) {
            FillWordTable(program_.ContentTables());
            table_filled_ = true;
        }
    }

    void OnCommand1() override {
        QuizCommand1(program_, *this, "Parlo v1.0 - ScrambleBOT: On - Commands: !top5",
                     "Parlo v1.0 - ScrambleBOT: Off ");
    }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        if (text == "!top5" && !program_.Scores().Top5Reply(program_, room, "points")) return;
        if (!asked_) {
            OpenPuzzle(room);
            return;
        }
        if (IsRightAnswer(text, word_)) {
            RewardRightAnswer(program_, speaker, room);
            asked_ = false;
        }
    }

    void OnMinuteTick(bool /*announce*/) override {
        // Before the first puzzle of the run there is nothing to repeat or reveal.
        if (!drawn_) return;
        bool& repeated = program_.State().question_repeated;
        if (repeated) {
            program_.PostToTarget("*** TIMES UP!!!: ANSWER = " + word_ + " ***");
            asked_ = false;
            repeated = false;
        } else {
            program_.PostToTarget(PuzzleLine());
            repeated = true;
        }
    }

  private:
    void OpenPuzzle(RoomKind room) {
        const Table& words = program_.ContentTables().words;
        const int row = program_.RandomRow(words.size());
        if (row < 0 || static_cast<std::size_t>(row) >= words.size()) return;
        word_ = words[static_cast<std::size_t>(row)];
        category_ = std::string(WordCategory(static_cast<std::size_t>(row)));
        drawn_ = true;
        program_.PostChat(PuzzleLine(), room);
        asked_ = true;
        program_.Timers().Enable(TimerId::Timer4);
    }

    // Scrambling gives the stored word its trailing blank, so the reveal shows it too.
    std::string PuzzleLine() {
        return "*** Unscramble: " + ScrambleText(word_) + " - Hint: " + category_ + " ***";
    }

    bool table_filled_ = false;
    bool drawn_ = false;
    bool asked_ = false;
    std::string word_;
    std::string category_;
};

}  // namespace

std::unique_ptr<Bot> MakeScrambleBot(Program& program) {
    return std::make_unique<ScrambleBot>(program);
}

}  // namespace parlo
