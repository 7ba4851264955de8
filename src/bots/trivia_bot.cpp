// TriviaBOT: a question from the trivia table; the first player to type the exact answer gets
// a point. The minute tick asks an unanswered question once more, then gives the answer.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bots/all_bots.h"
#include "bots/quiz_games.h"
#include "engine/program.h"

namespace parlo {
namespace {

class TriviaBot final : public QuizBot {
  public:
    explicit TriviaBot(Program& program) : QuizBot(program) {
        window_.caption = "TriviaBOT";
        window_.headings = {"What is TriviaBOT?", "Target Window"};
        window_.description = {
            " TriviaBOT asks a trivia question; the first player to type",
            " the exact answer gets a point. Each question waits up to",
            " two minutes for its answer. Command: !top5",
        };
    }

    BotId Id() const override { return BotId::Trivia; }
    std::string_view MenuCaption() const override { return "TriviaBOT"; }

    void OnLoad() override {
        if (!first_block_loaded_) {
            FillTriviaFirstBlock(program_.ContentTables());
            // The user's questions join after the second block, which the first press brings.
            own_rows_ = program_.ReadOwnTable(OwnTable::Trivia);
            program_.DescribeOwnRows(window_, OwnTable::Trivia);
            first_block_loaded_ = true;
        }
        window_.selected_option = 0;
    }

    void OnCommand1() override {
        // The rest of the table comes with the first press, whatever the press then does.
        if (!extra_loaded_) {
            AppendTriviaSecondBlock(program_.ContentTables());
            InsertOwnRows(program_.ContentTables(), OwnTable::Trivia, std::move(own_rows_));
            own_rows_ = {};
            extra_loaded_ = true;
        }
        QuizCommand1(program_, *this, "Parlo v1.0 - TriviaBOT: On - Commands: !top5",
                     "Parlo v1.0 - TriviaBOT: Off ");
    }

  private:
    bool Draw() override {
        const Tables& tables = program_.ContentTables();
        const std::size_t pairs =
            std::min(tables.trivia_questions.size(), tables.trivia_answers.size());
        const int row = program_.RandomRow(tables.trivia_questions.size(), unused_);
        if (row < 0 || static_cast<std::size_t>(row) >= pairs) return false;
        question_ = tables.trivia_questions[static_cast<std::size_t>(row)];
        answer_ = tables.trivia_answers[static_cast<std::size_t>(row)];
        // The user's own questions may accept more answers than the first.
        more_answers_.clear();
        const std::size_t first_own =
            FirstOwnRow(tables.trivia_questions.size(), tables.trivia_more_answers.size());
        const std::size_t own = static_cast<std::size_t>(row) - first_own;
        if (static_cast<std::size_t>(row) >= first_own && own < tables.trivia_more_answers.size()) {
            more_answers_ = tables.trivia_more_answers[own];
        }
        return true;
    }

    bool Accepts(std::string_view text) const override {
        if (IsRightAnswer(text, answer_)) return true;
        return std::any_of(more_answers_.begin(), more_answers_.end(),
                           [text](const std::string& more) { return IsRightAnswer(text, more); });
    }

    std::vector<std::string> AcceptedAnswers() const override {
        std::vector<std::string> answers = {answer_};
        answers.insert(answers.end(), more_answers_.begin(), more_answers_.end());
        return answers;
    }

    std::string QuestionLine() override { return "*** " + question_ + " ***"; }
    const std::string& Solution() const override { return answer_; }

    bool first_block_loaded_ = false;
    bool extra_loaded_ = false;  // the second block of the question table is in
    OwnRows own_rows_;           // the user's questions, until the second block is in
    std::string question_;
    std::string answer_;
    std::vector<std::string> more_answers_;
    UnusedRows unused_;  // the questions asked this round
};

}  // namespace

std::unique_ptr<Bot> MakeTriviaBot(Program& program) {
    return std::make_unique<TriviaBot>(program);
}

}  // namespace parlo
