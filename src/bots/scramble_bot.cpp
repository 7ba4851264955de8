// ScrambleBOT: a word or title with its letters turned around and a hint; the first player to
// type it gets a point. The minute tick repeats an unsolved puzzle once, then gives the answer.
#include <memory>
#include <string>

#include "bots/all_bots.h"
#include "bots/quiz_games.h"
#include "engine/program.h"

namespace parlo {
namespace {

class ScrambleBot final : public QuizBot {
  public:
    explicit ScrambleBot(Program& program) : QuizBot(program) {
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
            InsertOwnRows(program_.ContentTables(), OwnTable::Words,
                          program_.ReadOwnTable(OwnTable::Words));
            program_.DescribeOwnRows(window_, OwnTable::Words);
            table_filled_ = true;
        }
    }

    void OnCommand1() override {
        QuizCommand1(program_, *this, "Parlo v1.0 - ScrambleBOT: On - Commands: !top5",
                     "Parlo v1.0 - ScrambleBOT: Off ");
    }

  private:
    bool Draw() override {
        const Table& words = program_.ContentTables().words;
        const int row = program_.RandomRow(words.size(), unused_);
        if (row < 0 || static_cast<std::size_t>(row) >= words.size()) return false;
        word_ = words[static_cast<std::size_t>(row)];
        category_ = HintOf(program_.ContentTables(), static_cast<std::size_t>(row));
        return true;
    }

    // Scrambling gives the stored word its trailing blank, so the reveal shows it too.
    std::string QuestionLine() override {
        return "*** Unscramble: " + ScrambleText(word_) + " - Hint: " + category_ + " ***";
    }

    const std::string& Solution() const override { return word_; }

    bool table_filled_ = false;
    std::string word_;
    std::string category_;
    UnusedRows unused_;  // the words given this round
};

}  // namespace

std::unique_ptr<Bot> MakeScrambleBot(Program& program) {
    return std::make_unique<ScrambleBot>(program);
}

}  // namespace parlo
