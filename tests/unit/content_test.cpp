// The content check: every rule the built-in tables must keep, so an edit of a data file that
// breaks one fails here (the format itself is checked when the build embeds the files).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/embedded_tables.h"
#include "content/tables.h"
#include "platform/sim/sim_random.h"
#include "text/characters.h"

namespace parlo {
namespace {

// The second trivia block is appended to the first, so FillTriviaFirstBlock must run before
// AppendTriviaSecondBlock.
Tables AllFilled() {
    Tables tables;
    FillStartupTables(tables);
    FillJokeTables(tables);
    FillInsultTables(tables);
    FillWordTable(tables);
    FillTriviaFirstBlock(tables);
    AppendTriviaSecondBlock(tables);
    return tables;
}

// Each test gets its own fully filled copy, held const so no test can change what another sees.
class ContentCheck : public ::testing::Test {
  protected:
    const Tables tables_ = AllFilled();
};

// Splits at every single blank and keeps empty words: "" gives one empty word, and "kicks " gives
// {"kicks", ""}. The loop runs while start <= size so the piece after the last blank is always
// pushed. The views point into text, which must outlive the result.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto blank = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

// No leading or trailing blank and single blanks between words: rows the bots join with blanks.
bool SingleSpaced(std::string_view text) {
    return !text.empty() && text.front() != ' ' && text.back() != ' ' &&
           text.find("  ") == std::string_view::npos;
}

// The word table's sections: the scramble bot derives a word's category from its index.
struct WordSection {
    std::size_t first;
    const char* category;
};
// Each section runs from its first index to the next section's first, and the last one to the
// table's end: TV SHOW is rows 0 to 387.
constexpr WordSection kWordSections[] = {
    {0, "TV SHOW"},      {388, "MOVIE"},   {558, "BOOK TITLE"}, {658, "BAND"},
    {913, "VIDEO GAME"}, {993, "CARTOON"}, {1050, "MAMMAL"},
};

// -1 when the row is absent, otherwise the index of its first copy.
std::ptrdiff_t IndexOf(const Table& table, std::string_view row) {
    const auto it = std::find(table.begin(), table.end(), row);
    return it == table.end() ? -1 : it - table.begin();
}

// Label for failure output; the quotes make leading or trailing blanks visible.
std::string Row(const Table& table, std::size_t i) {
    return "row " + std::to_string(i) + " \"" + table[i] + "\"";
}

TEST_F(ContentCheck, JokesPairAQuestionWithItsAnswer) {
    const Table& q = tables_.joke_questions;
    const Table& a = tables_.joke_answers;
    // Questions and answers pair by index, so both tables must have the same 295 rows.
    ASSERT_EQ(q.size(), 295u);
    ASSERT_EQ(a.size(), q.size());
    int plain_questions = 0;
    int plain_answers = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        // Size above 3 demands text after even the longest accepted prefix, "Q. ".
        const bool q_ok = q[i].starts_with("Q:") || q[i].starts_with("Q. ");
        EXPECT_TRUE(q_ok && q[i].size() > 3) << Row(q, i);
        EXPECT_TRUE(a[i].starts_with("A:") && a[i].size() > 3) << Row(a, i);
        plain_questions += q[i].starts_with("Q: ") ? 1 : 0;
        plain_answers += a[i].starts_with("A: ") ? 1 : 0;
    }
    // "Q: " and "A: " are the rule; "Q:", "Q. " and "A:" only a few exceptions.
    EXPECT_GE(plain_questions, 285);
    EXPECT_GE(plain_answers, 285);

    const std::pair<std::string_view, std::string_view> examples[] = {
        {"Q: What did the fish say when he hit a concrete wall?", "A: Dam."},
        {"Q: What's the title of the popular new introductory book on ventriloquism?",
         "A: Dummies for Dummies."},
    };
    // Examples pin whole pairs, so an answer column shifted by one row fails here.
    for (const auto& [question, answer] : examples) {
        const auto i = IndexOf(q, question);
        ASSERT_GE(i, 0) << question;
        EXPECT_EQ(a[static_cast<std::size_t>(i)], answer);
    }
}

// Fortunes and greetings must be single-spaced and end in sentence punctuation; the example rows
// must be present.
TEST_F(ContentCheck, FortunesAndGreetingsAreSentences) {
    struct Case {
        const Table& table;
        std::size_t size;
        std::vector<std::string_view> examples;
    } cases[] = {
        {tables_.fortunes,
         154,
         {"Your luck is about to change.", "You will learn something new today.",
          "A nice surprise is waiting for you."}},
        {tables_.greetings, 43, {"Hola!", "Long time no see!", "Good Day."}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.table.size(), c.size);
        for (std::size_t i = 0; i < c.table.size(); ++i) {
            const std::string& row = c.table[i];
            EXPECT_TRUE(SingleSpaced(row)) << Row(c.table, i);
            // The last character must be '.', '!' or '?'.
            EXPECT_NE(std::string_view(".!?").find(row.back()), std::string_view::npos)
                << Row(c.table, i);
        }
        for (const auto example : c.examples) EXPECT_GE(IndexOf(c.table, example), 0) << example;
    }
}

TEST_F(ContentCheck, YoMommaLinesSplitByTheirOpenings) {
    const Table& lines = tables_.yomomma;
    ASSERT_EQ(lines.size(), 632u);
    std::map<std::string, int> openings;
    for (const std::string& line : lines) {
        std::string kind = "other";
        for (const char* opening :
             {"Yo mama's so fat,", "Yo mama's so stupid,", "Yo mama's so ugly,"}) {
            // No line can start with two of these openings, so a line stays "other" unless one
            // matches.
            if (line.starts_with(opening)) kind = opening;
        }
        ++openings[kind];
    }
    // 299 + 184 + 136 + 13 = 632, so every line is counted once.
    EXPECT_EQ(openings["Yo mama's so fat,"], 299);
    EXPECT_EQ(openings["Yo mama's so stupid,"], 184);
    EXPECT_EQ(openings["Yo mama's so ugly,"], 136);
    EXPECT_EQ(openings["other"], 13);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines may end with a blank, as the next test needs, but must never begin with one.
        EXPECT_TRUE(!lines[i].empty() && lines[i].front() != ' ') << Row(lines, i);
    }
}

TEST_F(ContentCheck, RowsKeepTheirTrailingBlanks) {
    // The end-of-row marker keeps these blanks through editors; the build keeps them after.
    EXPECT_GE(IndexOf(tables_.yomomma, "Yo mama's so fat, her picture takes two frames. "), 0);
    EXPECT_GE(IndexOf(tables_.yomomma, "Yo mama's so stupid, she failed a survey. "), 0);
    // "kicks " keeps its trailing blank; the attack test below also pins its damage of 5.
    EXPECT_GE(IndexOf(tables_.attack_phrases, "kicks "), 0);
}

TEST_F(ContentCheck, EncountersTakeThePartnerAsTheirObject) {
    const Table& phrases = tables_.encounters;
    ASSERT_EQ(phrases.size(), 37u);
    const std::set<std::string_view> prepositions = {"with", "from", "by", "of", "to", "on", "off"};
    int ending_in_preposition = 0;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        ASSERT_TRUE(SingleSpaced(phrases[i])) << Row(phrases, i);
        // SingleSpaced has already ruled out a trailing blank, so Words(...).back() is the real
        // last word and never empty.
        ending_in_preposition += prepositions.contains(Words(phrases[i]).back()) ? 1 : 0;
    }
    // 29 of the 37 phrases end in one of these prepositions, and the other 8 do not.
    EXPECT_EQ(ending_in_preposition, 29);
    EXPECT_GE(IndexOf(phrases, "had breakfast in bed with"), 0);

    const Table& partners = tables_.partners;
    ASSERT_EQ(partners.size(), 101u);
    for (std::size_t i = 0; i < partners.size(); ++i) {
        EXPECT_TRUE(SingleSpaced(partners[i])) << Row(partners, i);
    }
    EXPECT_GE(IndexOf(partners, "a blender"), 0);
    EXPECT_GE(IndexOf(partners, "a cow"), 0);
}

// Each insult table is checked for its size, its repeated last row, single spacing and a few known
// rows.
TEST_F(ContentCheck, InsultTablesEndWithARepeatOfTheirLastWord) {
    struct Case {
        const char* name;
        const Table& table;
        std::size_t size;
        std::string_view repeated;
        std::vector<std::string_view> examples;
    } cases[] = {
        {"articles", tables_.insult_articles, 172, "a worthless", {"a boring", "an annoying"}},
        {"quantities", tables_.insult_quantities, 43, "vat of", {"bag of", "pile of"}},
        {"adjectives", tables_.insult_adjectives, 72, "wormy", {"soggy", "stale"}},
        {"nouns", tables_.insult_nouns, 105, "zit cheese.", {"garbage.", "compost."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.table.size(), c.size);
        // The last row is never drawn: the repeat keeps the last distinct word reachable.
        EXPECT_EQ(c.table[c.size - 1], c.repeated);
        // The last two rows must be equal, so the word in the last row can still be drawn from the
        // row before it.
        EXPECT_EQ(c.table[c.size - 2], c.repeated);
        for (std::size_t i = 0; i < c.size; ++i) {
            EXPECT_TRUE(SingleSpaced(c.table[i])) << Row(c.table, i);
        }
        for (const auto example : c.examples) EXPECT_GE(IndexOf(c.table, example), 0) << example;
    }
}

TEST_F(ContentCheck, InsultWordsHaveTheirShapes) {
    const Table& articles = tables_.insult_articles;
    for (std::size_t i = 0; i < articles.size(); ++i) {
        const auto words = Words(articles[i]);
        // An article row is "a" or "an" followed by one or two words.
        EXPECT_TRUE((words[0] == "a" || words[0] == "an") && words.size() >= 2 && words.size() <= 3)
            << Row(articles, i);
    }

    std::map<std::string_view, int> endings;
    const Table& quantities = tables_.insult_quantities;
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        const auto words = Words(quantities[i]);
        EXPECT_GE(words.size(), 2u) << Row(quantities, i);
        ++endings[words.back()];
    }
    // 40 + 2 + 1 = 43 quantity rows, grouped by their last word.
    EXPECT_EQ(endings, (std::map<std::string_view, int>{{"of", 40}, {"for", 2}, {"with", 1}}));

    const Table& adjectives = tables_.insult_adjectives;
    int one_word = 0;
    for (std::size_t i = 0; i < adjectives.size(); ++i) {
        const auto words = Words(adjectives[i]);
        EXPECT_LE(words.size(), 2u) << Row(adjectives, i);
        // Adjectives never open with an article; articles are kept in their own table.
        EXPECT_TRUE(words[0] != "a" && words[0] != "an") << Row(adjectives, i);
        one_word += words.size() == 1 ? 1 : 0;
    }
    // 68 of the 72 adjectives are one word, and the other 4 are two.
    EXPECT_EQ(one_word, 68);

    const Table& nouns = tables_.insult_nouns;
    for (std::size_t i = 0; i < nouns.size(); ++i) {
        // Each noun has at least one character before its full stop.
        EXPECT_TRUE(nouns[i].size() >= 2 && nouns[i].ends_with('.')) << Row(nouns, i);
    }
}

TEST_F(ContentCheck, FightAttacksCarryTheirDamageDistribution) {
    const Table& phrases = tables_.attack_phrases;
    const Table& damages = tables_.attack_damages;
    ASSERT_EQ(phrases.size(), 82u);
    ASSERT_EQ(damages.size(), phrases.size());
    std::map<int, int> distribution;
    int two_blanks = 0;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const std::string& phrase = phrases[i];
        // A phrase holds 2 to 64 characters, starts with a non-blank, and ends in one or two
        // blanks, never three.
        EXPECT_TRUE(phrase.size() <= 64 && phrase.size() >= 2 && phrase.front() != ' ' &&
                    phrase.ends_with(' ') && !phrase.ends_with("   "))
            << Row(phrases, i);
        two_blanks += phrase.ends_with("  ") ? 1 : 0;
        // Plain decimal text: digits only, no leading zero.
        const std::string& damage = damages[i];
        const bool decimal = !damage.empty() &&
                             damage.find_first_not_of("0123456789") == std::string::npos &&
                             (damage == "0" || damage[0] != '0');
        // ASSERT stops the test here, so stoi never sees a cell that is not plain digits.
        ASSERT_TRUE(decimal) << Row(damages, i);
        ++distribution[std::stoi(damage)];
    }
    // Exactly 3 phrases end in two blanks; the rest end in one.
    EXPECT_EQ(two_blanks, 3);
    // The counts sum to 82, one per phrase: 7+5+2+2+28+17+9+4+3+1+3+1.
    EXPECT_EQ(distribution, (std::map<int, int>{{0, 7},
                                                {1, 5},
                                                {2, 2},
                                                {4, 2},
                                                {5, 28},
                                                {10, 17},
                                                {15, 9},
                                                {20, 4},
                                                {30, 3},
                                                {40, 1},
                                                {100, 3},
                                                {1000, 1}}));
    const std::pair<std::string_view, std::string_view> examples[] = {
        {"kicks ", "5"}, {"delivers an uppercut to ", "10"}, {"drops an atomic bomb on ", "100"}};
    for (const auto& [phrase, damage] : examples) {
        const auto i = IndexOf(phrases, phrase);
        ASSERT_GE(i, 0) << phrase;
        EXPECT_EQ(damages[static_cast<std::size_t>(i)], damage) << phrase;
    }
}

// Pins the size and the rows at both ends of the table and of the first section, so any shift is
// caught.
TEST_F(ContentCheck, WordTableKeepsItsSections) {
    const Table& words = tables_.words;
    ASSERT_EQ(words.size(), 1122u);
    EXPECT_EQ(words[0], "A-Team");
    EXPECT_EQ(words[387], "Zorro");
    EXPECT_EQ(words[1121], "Walrus");
    const auto asteroids = IndexOf(words, "Asteroids");
    ASSERT_GE(asteroids, 0);
    // Asteroids must lie in the VIDEO GAME section, rows 913 to 992.
    EXPECT_GE(asteroids, 913);  // VIDEO GAME
    EXPECT_LT(asteroids, 993);

    // Each section is in alphabetical order (case aside), so a word added to or taken from a
    // section, which moves every later section's start, shows up as a break at a boundary.
    for (std::size_t s = 0; s < std::size(kWordSections); ++s) {
        const std::size_t first = kWordSections[s].first;
        const std::size_t end =
            s + 1 < std::size(kWordSections) ? kWordSections[s + 1].first : words.size();
        SCOPED_TRACE(kWordSections[s].category);
        // Only neighbours inside one section are compared, through Lower, because each section
        // starts the alphabet again.
        for (std::size_t i = first + 1; i < end; ++i) {
            EXPECT_LE(Lower(words[i - 1]), Lower(words[i])) << Row(words, i);
        }
    }
}

TEST_F(ContentCheck, WordsHaveTheirShapes) {
    const Table& words = tables_.words;
    int with_blanks = 0;
    int ending_in_blank = 0;
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A word holds 3 to 39 characters, with no leading blank and no double blank; a single
        // trailing blank is allowed.
        EXPECT_TRUE(word.size() >= 3 && word.size() <= 39 && word.front() != ' ' &&
                    word.find("  ") == std::string::npos)
            << Row(words, i);
        // Trailing blanks are cut before the search for an inner blank, so the one word ending in
        // a blank is not counted for that alone.
        const auto last = word.find_last_not_of(' ');
        with_blanks += word.substr(0, last + 1).find(' ') != std::string::npos ? 1 : 0;
        ending_in_blank += word.ends_with(' ') ? 1 : 0;
        ++seen[word];
    }
    EXPECT_EQ(with_blanks, 729);
    EXPECT_EQ(ending_in_blank, 1);
    int twice = 0;
    for (const auto& [word, count] : seen) {
        // A word may appear at most twice.
        EXPECT_LE(count, 2) << word;
        twice += count == 2 ? 1 : 0;
    }
    // A few, not none and not many.
    EXPECT_GE(twice, 1);
    EXPECT_LE(twice, 10);
}

// Both trivia blocks are checked together: sizes, shapes of questions and answers, and known
// pairs.
TEST_F(ContentCheck, TriviaHasTwoBlocksOfAnswerablePairs) {
    const Table& q = tables_.trivia_questions;
    const Table& a = tables_.trivia_answers;
    // 895 pairs from the first block plus 454 from the second.
    ASSERT_EQ(q.size(), 895u + 454u);
    ASSERT_EQ(a.size(), q.size());
    for (std::size_t i = 0; i < q.size(); ++i) {
        // A question holds at most 151 characters and does not start with a blank.
        EXPECT_TRUE(q[i].size() <= 151 && q[i].front() != ' ') << Row(q, i);
        // Typed letter for letter: no comma, no blank at either end, single blanks.
        EXPECT_TRUE(a[i].size() <= 54 && SingleSpaced(a[i]) && a[i].find(',') == std::string::npos)
            << Row(a, i);
    }
    // Examples pin question and answer together, so a misaligned answer column fails.
    const std::pair<std::string_view, std::string_view> examples[] = {
        {"What is the capital of Japan?", "Tokyo"},
        {"What's the worlds widest river?", "Amazon"},
        {"Who was winnie the pooh's neighbor?", "piglet"},
    };
    for (const auto& [question, answer] : examples) {
        const auto i = IndexOf(q, question);
        ASSERT_GE(i, 0) << question;
        EXPECT_EQ(a[static_cast<std::size_t>(i)], answer);
    }
}

// Each fill is checked for the tables it adds, and the tables of the other fills must stay empty
// until their own fill runs.
TEST(FillTables, EachFillAppendsItsOwnTables) {
    Tables tables;
    FillStartupTables(tables);
    EXPECT_EQ(tables.yomomma.size(), 632u);
    EXPECT_EQ(tables.encounters.size(), 37u);
    EXPECT_EQ(tables.partners.size(), 101u);
    EXPECT_EQ(tables.greetings.size(), 43u);
    EXPECT_EQ(tables.fortunes.size(), 154u);
    EXPECT_EQ(tables.attack_phrases.size(), 82u);
    EXPECT_EQ(tables.attack_damages.size(), 82u);
    // The other tables wait for their windows.
    EXPECT_TRUE(tables.joke_questions.empty() && tables.insult_articles.empty() &&
                tables.words.empty() && tables.trivia_questions.empty());

    FillJokeTables(tables);
    EXPECT_EQ(tables.joke_questions.size(), 295u);
    EXPECT_EQ(tables.joke_answers.size(), 295u);
    FillInsultTables(tables);
    EXPECT_EQ(tables.insult_articles.size(), 172u);
    EXPECT_EQ(tables.insult_quantities.size(), 43u);
    EXPECT_EQ(tables.insult_adjectives.size(), 72u);
    EXPECT_EQ(tables.insult_nouns.size(), 105u);
    FillWordTable(tables);
    EXPECT_EQ(tables.words.size(), 1122u);
    // yomomma still has 632 rows after the later fills, so each fill appends only to its own
    // tables.
    EXPECT_EQ(tables.yomomma.size(), 632u);
}

TEST(FillTables, TheSecondTriviaBlockFollowsTheFirstPairByPair) {
    // Returns the embedded cells for one data file, or an empty span when the file is not listed,
    // which then fails the size check below.
    const auto block = [](DataFile file) {
        for (const EmbeddedFile& embedded : EmbeddedFiles()) {
            if (embedded.file == file) return embedded.cells;
        }
        return std::span<const std::string_view>{};
    };
    Tables tables;
    FillTriviaFirstBlock(tables);
    EXPECT_EQ(tables.trivia_questions.size(), 895u);
    EXPECT_EQ(tables.trivia_answers.size(), 895u);
    AppendTriviaSecondBlock(tables);
    ASSERT_EQ(tables.trivia_questions.size(), 1349u);
    ASSERT_EQ(tables.trivia_answers.size(), 1349u);

    std::vector<std::string_view> cells;
    for (const auto file : {DataFile::kTriviaBlock1, DataFile::kTriviaBlock2}) {
        const auto part = block(file);
        cells.insert(cells.end(), part.begin(), part.end());
    }
    // Cells alternate question and answer, so across both blocks pair k is cells 2k and 2k+1.
    ASSERT_EQ(cells.size(), 2 * 1349u);
    for (std::size_t k = 0; k < 1349; ++k) {
        ASSERT_EQ(tables.trivia_questions[k], cells[2 * k]) << k;
        ASSERT_EQ(tables.trivia_answers[k], cells[2 * k + 1]) << k;
    }
}

// Each expected value is floor(r * (rows - 1)), so the last row is never drawn, and 0, 1 or 2 rows
// always give 0. For 5 rows and r = 0.8, 0.8 * 4 = 3.2 gives 3. For 40000 rows and r = 0.9, 39999
// * 0.9 = 35999.1 gives 35999.
TEST(RandomRowIndex, IsTheFloorOverAllRowsButTheLast) {
    struct Case {
        std::size_t rows;
        double r;
        int expected;
    } cases[] = {
        {1, 0.0, 0},
        {1, 0.999999, 0},
        {0, 0.5, 0},
        {2, 0.0, 0},
        {2, 0.999999, 0},
        {5, 0.2499, 0},
        {5, 0.25, 1},
        {5, 0.8, 3},  // floor(r * n) would give 4
        {172, std::nextafter(1.0, 0.0), 170},
        // Tables the user's own rows make large are drawn over every row too.
        {40'000, 0.9, 35'999},
        {40'000, std::nextafter(1.0, 0.0), 39'998},
        {100'000, 0.7, 69'999},
    };
    for (const Case& c : cases) {
        sim::SimRandom random;
        // Queueing r fixes the one draw RandomRowIndex makes.
        random.Queue(c.r);
        EXPECT_EQ(RandomRowIndex(c.rows, random), c.expected) << c.rows << " rows, r = " << c.r;
    }
}

// Draws from the real articles table, which has 172 rows.
TEST(RandomRowIndex, ReachesEveryRowButTheLast) {
    Tables tables;
    FillInsultTables(tables);
    const Table& articles = tables.insult_articles;
    sim::SimRandom random(7);
    std::vector<int> hits(articles.size());
    // 20000 draws over the 171 drawable rows average about 117 hits per row, so every such row
    // should be hit.
    for (int draw = 0; draw < 20000; ++draw) ++hits[RandomRowIndex(articles.size(), random)];
    // The last row is never drawn, while every other row is hit at least once.
    EXPECT_EQ(hits.back(), 0);
    EXPECT_EQ(std::count(hits.begin(), hits.end() - 1, 0), 0);
    // The repeat before the last row keeps the last word in play.
    EXPECT_GT(hits[articles.size() - 2], 0);
    // The row before the last, which draws do reach, holds the same article as the last row.
    EXPECT_EQ(articles[articles.size() - 2], "a worthless");
}

}  // namespace
}  // namespace parlo
