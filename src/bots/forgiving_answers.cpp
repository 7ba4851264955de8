#include "bots/forgiving_answers.h"

#include <algorithm>
#include <array>

#include "text/characters.h"
#include "text/utf8.h"

namespace parlo {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsBlankOrPunctuation(char32_t c) {
    const CharCategory category = CategoryOf(c);
    return category == CharCategory::Blank || category == CharCategory::Punctuation;
}

// Lower case and no accents; blanks of every kind are one blank; marks are dropped.
std::u32string Folded(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = DecodeUtf8(text, i);
        i += c.length;
        if (!c.valid) {
            out += kReplacementCharacter;
            continue;
        }
        const CharCategory category = CategoryOf(c.code_point);
        if (category == CharCategory::Mark) continue;
        if (category == CharCategory::Blank || c.code_point == U'\t') {
            out += U' ';
            continue;
        }
        out += LowerCase(BaseLetter(LowerCase(c.code_point)));
    }
    return out;
}

// Blanks and punctuation off the ends, and a run of the same one inside kept once.
std::u32string Tidied(const std::u32string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlankOrPunctuation(text[first])) ++first;
    while (last > first && IsBlankOrPunctuation(text[last - 1])) --last;
    std::u32string out;
    out.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) {
        if (!out.empty() && out.back() == text[i] && IsBlankOrPunctuation(text[i])) continue;
        out += text[i];
    }
    return out;
}

std::u32string WithoutArticle(std::u32string text) {
    for (std::u32string_view article : {U"the ", U"a ", U"an "}) {
        if (text.starts_with(article)) return text.substr(article.size());
    }
    return text;
}

// The digits of a number that starts at `at`, with its thousands commas where they group by
// three; `end` is where the number ends.
std::u32string WholeDigits(const std::u32string& text, std::size_t at, std::size_t& end) {
    std::u32string digits;
    std::size_t i = at;
    while (i < text.size() && IsDigit(text[i])) digits += text[i++];
    if (digits.size() <= 3) {
        // Groups of three after commas: 1,969 and 10,000,000.
        std::size_t j = i;
        std::u32string grouped = digits;
        while (j + 3 < text.size() && text[j] == U',' && IsDigit(text[j + 1]) &&
               IsDigit(text[j + 2]) && IsDigit(text[j + 3]) &&
               (j + 4 == text.size() || !IsDigit(text[j + 4]))) {
            grouped.append(text, j + 1, 3);
            j += 4;
        }
        if (j != i) {
            digits = grouped;
            i = j;
        }
    }
    end = i;
    return digits;
}

// Every number written one way: no thousands commas, no leading zeros, no trailing zeros after
// its decimal point (nor the point when nothing is left after it).
std::u32string NumbersWritten(const std::u32string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const bool starts_number = IsDigit(text[i]) && (i == 0 || !IsDigit(text[i - 1]));
        if (!starts_number || (i > 0 && (text[i - 1] == U'.' || text[i - 1] == U','))) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        std::u32string whole = WholeDigits(text, i, end);
        whole.erase(0, std::min(whole.find_first_not_of(U'0'), whole.size() - 1));
        out += whole;
        i = end;
        if (i + 1 < text.size() && text[i] == U'.' && IsDigit(text[i + 1])) {
            std::size_t fraction_end = i + 1;
            while (fraction_end < text.size() && IsDigit(text[fraction_end])) ++fraction_end;
            std::u32string fraction = text.substr(i + 1, fraction_end - i - 1);
            fraction.erase(fraction.find_last_not_of(U'0') + 1);
            if (!fraction.empty()) out += U'.' + fraction;
            i = fraction_end;
        }
    }
    return out;
}

bool IsLetterAt(const std::u32string& text, std::size_t at) {
    return at < text.size() && IsLetter(text[at]);
}

bool SameFrom(const std::u32string& a, std::size_t from_a, const std::u32string& b,
              std::size_t from_b) {
    return a.size() - from_a == b.size() - from_b &&
           std::equal(a.begin() + static_cast<std::ptrdiff_t>(from_a), a.end(),
                      b.begin() + static_cast<std::ptrdiff_t>(from_b));
}

// One letter apart: a letter for another, a letter more or less, or two adjacent letters swapped.
bool OneLetterApart(const std::u32string& answer, const std::u32string& typed) {
    const std::u32string& longer = answer.size() >= typed.size() ? answer : typed;
    const std::u32string& shorter = answer.size() >= typed.size() ? typed : answer;
    if (longer.size() - shorter.size() > 1) return false;
    const std::size_t i = static_cast<std::size_t>(
        std::mismatch(shorter.begin(), shorter.end(), longer.begin()).first - shorter.begin());
    if (longer.size() != shorter.size()) {
        return IsLetterAt(longer, i) && SameFrom(longer, i + 1, shorter, i);
    }
    if (i == longer.size()) return true;
    if (!IsLetterAt(answer, i) || !IsLetterAt(typed, i)) return false;
    if (SameFrom(answer, i + 1, typed, i + 1)) return true;
    return IsLetterAt(answer, i + 1) && answer[i] == typed[i + 1] && answer[i + 1] == typed[i] &&
           SameFrom(answer, i + 2, typed, i + 2);
}

}  // namespace

AnswerKey::AnswerKey(std::string_view text)
    : text_(NumbersWritten(WithoutArticle(Tidied(Folded(text))))) {
    letters_ = static_cast<std::size_t>(std::count_if(text_.begin(), text_.end(), IsLetter));
}

bool Forgives(const AnswerKey& answer, const AnswerKey& typed) {
    if (answer.Text().empty()) return false;
    if (answer.Text() == typed.Text()) return true;
    return answer.Letters() >= kLettersForOneSlip && OneLetterApart(answer.Text(), typed.Text());
}

}  // namespace parlo
