/*
 * Holds the shared quiz-game logic. QuizCommand1 starts or stops a game from its window. QuizBot
 * turns chat into a cycle: any line opens a question when none is open, the next matching line
 * wins a point, and the minute tick first repeats the question and then reveals the answer. The
 * helpers build hints, scramble words and name a word's category. The shared flag
 * State().question_repeated tracks which half of the repeat-then-reveal cycle comes next, and a
 * right answer clears it.
 */
#include "bots/quiz_games.h"

#include <algorithm>
#include <vector>

#include "engine/program.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace parlo {

// The stop path disarms the minute tick before hiding the window. The start path resets the game
// scores before MarkRunning and arms the tick after it. Each path ends with a 500 pause after
// posting its banner.
void QuizCommand1(Program& program, Bot& bot, std::string_view on_words,
                  std::string_view off_words) {
    program.ReadRoomOption(bot);
    if (bot.Window().ShowsStop()) {
        program.MarkStopped(bot);
        bot.Post(Banner(off_words));
        bot.DisarmMinuteTick();
        program.HideWindow(bot);
        program.Pause(500);
        return;
    }
    if (program.RefuseIfBusy(bot)) return;
    program.SetRoomFromWindow(bot);
    bot.Post(Banner(on_words));
    program.Pause(500);
    program.Games().BeginGameScores();
    program.MarkRunning(bot);
    bot.ArmMinuteTick();
    program.HideWindow(bot);
}

// Only the solution is lower-cased, so `text` must already be lower case. A solution stored with a
// trailing blank still matches: "Cat " becomes "cat ", and "cat" plus ' ' equals it.
bool IsRightAnswer(std::string_view text, std::string_view solution) {
    const std::string wanted = Lower(solution);
    return text == wanted || std::string(text) + ' ' == wanted;
}

// Keeps the first letter of each word and turns its other letters into underscores, copying
// everything else. Only a blank starts a new word. "New York" gives "*** Hint: N__ Y___ ***", and
// "X-ray" gives "X-___". With two letters or fewer, such as "Ox", there is no hint.
std::optional<std::string> HintLine(std::string_view answer) {
    std::string hint = "*** Hint: ";
    std::size_t letters = 0;
    bool word_has_letter = false;
    for (std::size_t i = 0; i < answer.size();) {
        const std::size_t end = CharacterEnd(answer, i);
        const std::string_view character = answer.substr(i, end - i);
        // A character that is not valid UTF-8 counts as Other, so it is copied as it stands and
        // never hidden.
        const Utf8Char first = DecodeUtf8(answer, i);
        const CharCategory category =
            first.valid ? CategoryOf(first.code_point) : CharCategory::Other;
        if (category == CharCategory::Letter) {
            ++letters;
            hint += word_has_letter ? std::string_view("_") : character;
            word_has_letter = true;
        } else {
            if (category == CharCategory::Blank) word_has_letter = false;
            hint += character;
        }
        i = end;
    }
    if (letters <= 2) return std::nullopt;
    return hint + " ***";
}

// Disarming the minute tick stops the question from being repeated or revealed after it is won.
// Clearing question_repeated makes the next question start on its repeat step.
void QuizBot::RewardRightAnswer(const std::string& speaker, RoomKind room) {
    program_.PostChat("*** CORRECT!!! 1 Point for " + speaker + " ***", room, LineKind::GameNews);
    program_.Games().AddPoint(Id(), speaker);
    DisarmMinuteTick();
    program_.Pause(50);
    program_.State().question_repeated = false;
}

// Appends a blank to the caller's word if it lacks one, then rewrites each blank-separated part as
// last, first, then the middle characters from the end backwards. "hello" becomes "ohlle ", "ab"
// becomes "ba " and "a" becomes "a ". The result always ends with a blank.
std::string ScrambleText(std::string& word) {
    if (word.empty() || word.back() != ' ') word += ' ';
    std::string result;
    result.reserve(word.size());
    // The characters of the part before the next blank; an accent moves with its letter.
    std::vector<std::string_view> part;
    const std::string_view text = word;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            const std::size_t end = CharacterEnd(text, i);
            part.push_back(text.substr(i, end - i));
            i = end;
            continue;
        }
        ++i;
        if (part.size() >= 2) result += part.back();
        if (!part.empty()) result += part.front();
        // The min keeps the start at 0 for a one-character part, so the subtraction cannot wrap.
        for (std::size_t k = part.size() - std::min<std::size_t>(part.size(), 2); k > 0; --k) {
            result += part[k];
        }
        result += ' ';
        part.clear();
    }
    return result;
}

// The sections run from the highest start down, and the first one whose start is at or below
// `index` wins. Index 400 gives MOVIE, and 1050 or more gives MAMMAL. The {0, ...} entry catches
// every index, so `found` never reaches the end.
std::string_view WordCategory(std::size_t index) {
    struct Section {
        std::size_t first;
        std::string_view category;
    };
    // Each section's first row; the table's sections must keep these starts.
    static constexpr Section kSections[] = {
        {1050, "MAMMAL"},    {993, "CARTOON"}, {913, "VIDEO GAME"}, {658, "BAND"},
        {558, "BOOK TITLE"}, {388, "MOVIE"},   {0, "TV SHOW"},
    };
    const auto* found = std::find_if(std::begin(kSections), std::end(kSections),
                                     [index](const Section& s) { return index >= s.first; });
    return found->category;
}

// The user's own word rows come after the built-in ones, from FirstOwnRow onwards. Each takes its
// hint from own_word_hints at the same offset. Any other index gets its section's category.
std::string HintOf(const Tables& tables, std::size_t index) {
    const std::size_t first_own = FirstOwnRow(tables.words.size(), tables.own_word_hints.size());
    if (index >= first_own && index - first_own < tables.own_word_hints.size()) {
        return tables.own_word_hints[index - first_own];
    }
    return std::string(WordCategory(index));
}

bool QuizBot::IsPlayerCommand(std::string_view text) const {
    return program_.Games().IsScoreCommand(text);
}

// A line goes no further when ScoreCommand returns false. With no question open, any line,
// whatever it says, opens one instead of being checked as an answer.
void QuizBot::OnChat(std::string& text, std::string& speaker, RoomKind room) {
    if (!program_.Games().ScoreCommand(Id(), text, room, "points")) return;
    if (StepMustWait()) return;
    if (!asked_) {
        OpenQuestion(room);
        return;
    }
    if (IsAnswer(text)) {
        RewardRightAnswer(speaker, room);
        asked_ = false;
    }
}

void QuizBot::OnOwnLine(RoomKind room) {
    if (!asked_ && !StepMustWait()) OpenQuestion(room);
}

// The exact check comes first. The forgiving keys are used only when the user chose forgiving
// answers, and they are built once per question in OpenQuestion.
bool QuizBot::IsAnswer(std::string_view text) const {
    if (Accepts(text)) return true;
    if (!program_.Choices().forgiving_answers) return false;
    const AnswerKey typed(text);
    return std::any_of(forgiving_keys_.begin(), forgiving_keys_.end(),
                       [&typed](const AnswerKey& answer) { return Forgives(answer, typed); });
}

void QuizBot::OpenQuestion(RoomKind room) {
    // When Draw fails, nothing changes and no question is asked.
    if (!Draw()) return;
    drawn_ = true;
    forgiving_keys_.clear();
    // The keys are rebuilt for every question, so an answer from the last question cannot be
    // forgiven into this one.
    for (const std::string& answer : AcceptedAnswers()) forgiving_keys_.emplace_back(answer);
    program_.PostChat(QuestionLine(), room, LineKind::GameNews);
    asked_ = true;
    ArmMinuteTick();
}

// Alternates on each tick: the first tick after a question repeats it, with a hint if hints are
// on, and the next reveals the answer and closes it.
void QuizBot::OnMinuteTick(bool /*announce*/) {
    // Before the first question of the run there is nothing to repeat or reveal.
    if (!drawn_) return;
    bool& repeated = program_.State().question_repeated;
    if (repeated) {
        Post("*** TIMES UP!!!: ANSWER = " + Solution() + " ***", LineKind::GameNews);
        // With asked_ false, the next chat line or own line opens a new question.
        asked_ = false;
        repeated = false;
    } else {
        Post(QuestionLine(), LineKind::GameNews);
        // Part of the repeat's unit: the two lines go out together.
        if (program_.Choices().hints) {
            if (const std::optional<std::string> hint = HintLine(Solution())) {
                Post(*hint, LineKind::GameNews);
            }
        }
        repeated = true;
    }
}

}  // namespace parlo
