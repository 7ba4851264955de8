#include <gtest/gtest.h>

#include <string>

#include "bots/forgiving_answers.h"

namespace parlo {
namespace {

TEST(ForgivingAnswers, TakeWhatIsPlainlyTheAnswerAndNothingMore) {
    // The chat text arrives lower-cased, as the dispatch hands it over.
    struct Case {
        std::string_view answer, typed;
        bool right;
    } cases[] = {
        // Letter case, blanks and punctuation at the ends, doubled inside.
        {"Tokyo", "tokyo.", true},
        {"Tokyo", "  tokyo!! ", true},
        {"Tokyo", "\"tokyo\"", true},
        {"New York", "new  york", true},
        {"New York", "new york?!", true},
        {"A-Team", "a--team", true},
        {"New York", "newyork", false},
        {"New York", "new-york", false},
        {"Tokyo", "it is tokyo", false},
        {"Tokyo", "tokyo city", false},
        // A leading article on either side, as a word of its own.
        {"The Beatles", "beatles", true},
        {"Beatles", "the beatles", true},
        {"Amazon", "an amazon", true},
        {"Iceberg", "an iceberg", true},
        {"Thebes", "bes", false},
        {"Piglet", "a the piglet", false},
        // Accents, composed or typed as a letter and its mark, in any script.
        {"Qu\u00E9bec", "quebec", true},
        {"Quebec", "qu\u00E9bec", true},
        {"Qu\u00E9bec", "que\u0301bec", true},
        {"\u00C5ngstr\u00F6m", "angstrom", true},
        {"\u0391\u0398\u0389\u039D\u0391", "\u03B1\u03B8\u03B7\u03BD\u03B1", true},
        {"\u00C6sop", "aesop", false},  // a letter of its own, not an accented one
        // Numbers as numbers.
        {"1969", "1,969", true},
        {"1,969", "1969", true},
        {"10,000 Maniacs", "10000 maniacs", true},
        {"1969", "01969", true},
        {"3.5", "3.50", true},
        {"1969", "1968", false},
        {"1969", "19,69", false},
        {"1969", "nineteen sixty-nine", false},
        {"3.5", "35", false},
        // One slip of a letter in an answer of eight letters or more.
        {"Shakespeare", "shakespere", true},    // missing
        {"Shakespeare", "shakespearre", true},  // added
        {"Shakespeare", "shakespaere", true},   // swapped
        {"Shakespeare", "shakesbeare", true},   // wrong
        {"Mississippi", "missisippi", true},
        {"Shakespeare", "shakspere", false},  // two
        {"Shakespeare", "shakespaeer", false},
        {"Shakespeare", "shakespeare1", false},  // a digit is no letter
        {"Apollo 11 mission", "apollo 12 mission", false},
        {"Elephant", "elefant", false},  // two edits
        {"Elephant", "elephnat", true},
        {"Gorilla", "gorila", false},  // seven letters: exact only
        {"Tokyo", "tokio", false},
        // Short answers, and texts with nothing left.
        {"A", "a", true},
        {"A", "b", false},
        {"8", "8.", true},
        {"8", "", false},
        {"?", "", false},
        {"?", "!", false},
        {"Tokyo", "", false},
        {"Tokyo", "x", false},
        {"", "x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Forgives(c.answer, c.typed), c.right) << c.typed << " / " << c.answer;
    }
}

TEST(ForgivingAnswers, MalformedTextIsComparedWithoutHarm) {
    EXPECT_FALSE(Forgives("Tokyo", "\xC3"));
    EXPECT_FALSE(Forgives("\xFF\xFE", "tokyo"));
    EXPECT_TRUE(Forgives("Caf\xE9 Society", "caf\xE9 society"));
}

}  // namespace
}  // namespace parlo
