// The answer check that forgives what does not change an answer: letter case, accents, blanks
// and punctuation at the ends or doubled inside, a leading article, the way a number is written,
// and in a long answer one slip of a letter. The quiz games use it besides the exact check when
// the user chose forgiving answers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parlo {

// A text as the forgiving check compares it: lower-cased, accents taken off, blanks and
// punctuation trimmed at the ends and not doubled inside, without a leading "the", "a" or "an",
// numbers written without thousands commas, leading zeros or trailing decimal zeros.
class AnswerKey {
  public:
    explicit AnswerKey(std::string_view text);
    const std::u32string& Text() const { return text_; }
    std::size_t Letters() const { return letters_; }

  private:
    std::u32string text_;
    std::size_t letters_ = 0;
};

// An answer of this many letters or more forgives one slip of a letter.
inline constexpr std::size_t kLettersForOneSlip = 8;

// Whether `typed` is `answer` by the forgiving rules: the same keys, or, for an answer of eight
// letters or more, keys one letter apart (a letter wrong, missing, added, or two adjacent letters
// swapped).
bool Forgives(const AnswerKey& answer, const AnswerKey& typed);
inline bool Forgives(std::string_view answer, std::string_view typed) {
    return Forgives(AnswerKey(answer), AnswerKey(typed));
}

}  // namespace parlo
