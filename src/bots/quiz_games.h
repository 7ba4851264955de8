// What the scramble and trivia games share: START/STOP, the answer test, the reward for a
// right answer, and the scramble's text transformation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bots/bot.h"
#include "bots/forgiving_answers.h"
#include "bots/score_board.h"
#include "content/tables.h"
#include "zone/room_kind.h"

namespace parlo {

class Program;

// The chat text arrives lower-cased; it must be the solution exactly, or the solution without
// its trailing blank.
bool IsRightAnswer(std::string_view text, std::string_view solution);

// The question cycle of the scramble and trivia games: any chat line opens a question when none
// is open; the first right answer wins a point; the minute tick asks an open question once
// more, then gives its answer. The listing commands come before all of it.
class QuizBot : public Bot {
  public:
    using Bot::Bot;
    void OnChat(std::string& text, std::string& speaker, RoomKind room) override;
    // Our own line read back opens the next question, as any line does.
    void OnOwnLine(RoomKind room) override;
    bool IsPlayerCommand(std::string_view text) const override;
    std::vector<std::string> Commands() const override { return {"!top5", "!alltime"}; }
    void OnMinuteTick(bool announce) override;

  protected:
    // Draws the next question from the table; false when the table gives none.
    virtual bool Draw() = 0;
    // The line that asks the drawn question (posted when it opens and when it is repeated).
    virtual std::string QuestionLine() = 0;
    // What the bot reveals when nobody answers.
    virtual const std::string& Solution() const = 0;
    // Whether a chat line answers the question; by default, when it is the solution.
    virtual bool Accepts(std::string_view text) const { return IsRightAnswer(text, Solution()); }
    // The answers the forgiving check compares with; by default the solution.
    virtual std::vector<std::string> AcceptedAnswers() const { return {Solution()}; }

  private:
    void OpenQuestion(RoomKind room);
    // The CORRECT line, the point, the minute tick off and the short pause; the caller closes
    // its question.
    void RewardRightAnswer(const std::string& speaker, RoomKind room);
    // The exact check, and the forgiving one when the user chose it.
    bool IsAnswer(std::string_view text) const;

    std::vector<AnswerKey> forgiving_keys_;  // of the open question's answers

    bool drawn_ = false;  // a question was drawn in this run of the program
    bool asked_ = false;  // it is open and waits for its answer
};

// The hint line that follows a repeated question when the user chose hints: the answer with
// each letter hidden by "_" but the first of each word, blanks, digits and punctuation shown.
// Nothing for an answer of two letters or fewer, which it would give away.
std::optional<std::string> HintLine(std::string_view answer);

// START: room, On banner, 500 ms, empty score board, running, minute tick on, hidden.
// STOP: stopped, Off banner, minute tick off, hidden, 500 ms. `on_words` and `off_words` go
// between the banner bullets.
void QuizCommand1(Program& program, Bot& bot, std::string_view on_words,
                  std::string_view off_words);

// Gives `word` a trailing blank if it has none (the stored word keeps it), then turns each
// blank-separated part around: last character, first character, the middle reversed, a blank.
// A character keeps its accents (combining marks) and is never split.
std::string ScrambleText(std::string& word);

// The hint of a built-in word table row: the table is in sections and the category follows
// from the row index.
std::string_view WordCategory(std::size_t index);
// The hint of any row of the word table: the user's own rows carry theirs.
std::string HintOf(const Tables& tables, std::size_t index);

}  // namespace parlo
