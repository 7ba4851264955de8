/*
 * Reads and writes the [Options] section of Parlo.ini. ReadOptions splits the content into
 * numbered lines and feeds them in order to an OptionsReader. The reader tracks whether it is
 * inside [Options], fills an Options struct that starts from its defaults, and collects notes for
 * the values it refuses. Take then hands the result over once. Both directions walk the same
 * ChoiceBoxes() and NumberBoxes() tables, so every key FormatOptions writes is one the reader
 * knows.
 */
#include "ui/options_file.h"

#include "text/characters.h"
#include "text/utf8.h"
#include "ui/options_window.h"

namespace parlo {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Keys and section names, as Windows matches them in an INI file: letter case aside.
bool SameName(std::string_view a, std::string_view b) {
    // Compares the Lower forms of both names, so "pacing" matches the key "Pacing".
    return Lower(a) == Lower(b);
}

// Built piece by piece: GCC 12 warns wrongly of "literal" + std::string.
std::string Where(std::string_view key) {
    std::string where = "[";
    where += kOptionsSection;
    where += "] ";
    where += key;
    return where;
}

class OptionsReader {
  public:
    void Line(int number, std::string_view line) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return;
        if (trimmed.front() == '[') {
            // Any other section ends the Options one. has_section stays true once a closed
            // [Options] header has been seen, whatever sections follow.
            in_section_ = trimmed.back() == ']' &&
                          SameName(Trim(trimmed.substr(1, trimmed.size() - 2)), kOptionsSection);
            reading_.has_section = reading_.has_section || in_section_;
            return;
        }
        const auto equals = trimmed.find('=');
        // Lines outside [Options] get no note here, because the window sections are judged by
        // ApplySettings in settings_file.cpp.
        if (!in_section_ || equals == std::string_view::npos) return;
        const std::string_view key = Trim(trimmed.substr(0, equals));
        const std::string_view value = Trim(trimmed.substr(equals + 1));
        // The duplicate check runs before the key is looked up, so an unknown key given twice gets
        // the duplicate note on its second line.
        if (Seen(number, key)) return;
        for (const ChoiceBox& choice : ChoiceBoxes()) {
            if (!SameName(key, choice.key)) continue;
            if (value == "1" || value == "0") {
                reading_.options.*choice.member = value == "1";
            } else {
                // The member keeps the default it started with, and a fresh Options{} supplies the
                // number the note names.
                Note(number, Where(key) + " must be 1 (on) or 0 (off): it keeps its default " +
                                 (Options{}.*choice.member ? "1" : "0"));
            }
            return;
        }
        for (const NumberBox& box : NumberBoxes()) {
            if (!SameName(key, box.key)) continue;
            if (const std::optional<int> taken = NumberIn(value, box.min, box.max)) {
                reading_.options.*box.member = *taken;
            } else {
                Note(number, Where(key) + " must be a number from " + std::to_string(box.min) +
                                 " to " + std::to_string(box.max) + ": it keeps its default " +
                                 std::to_string(Options{}.*box.member));
            }
            return;
        }
        Note(number, Where(key) + ": there is no such option, line skipped");
    }

    OptionsReading Take() { return std::move(reading_); }

  private:
    // A key given twice counts once, as its first line gives it; the keys are few, so is this.
    bool Seen(int number, std::string_view key) {
        for (const auto& [earlier_key, earlier_line] : seen_) {
            if (SameName(earlier_key, key)) {
                Note(number, Where(key) + " was given on line " + std::to_string(earlier_line) +
                                 ": this one is skipped");
                return true;
            }
        }
        // After 64 distinct keys, new ones are no longer recorded and their repeats pass
        // unnoticed; this keeps the list bounded whatever the file holds.
        if (seen_.size() < kMostKeys) seen_.emplace_back(std::string(key), number);
        return false;
    }
    void Note(int line, std::string text) {
        // Notes past 1000 are dropped, so a huge file cannot grow the list without limit.
        if (reading_.notes.size() < kMostNotes) reading_.notes.push_back({line, std::move(text)});
    }

    static constexpr std::size_t kMostKeys = 64;
    static constexpr std::size_t kMostNotes = 1000;
    OptionsReading reading_;
    bool in_section_ = false;
    std::vector<std::pair<std::string, int>> seen_;
};

}  // namespace

OptionsReading ReadOptions(std::string_view content) {
    // The mark is removed so that it does not stick to the first line's text.
    if (content.starts_with(kUtf8ByteOrderMark)) content.remove_prefix(kUtf8ByteOrderMark.size());
    OptionsReader reader;
    int number = 0;
    while (!content.empty()) {
        const auto end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // One '\r' before the '\n' is removed, so CRLF and LF files split alike. Lines count from
        // 1. A final line without '\n' is still read, and a trailing '\n' adds no empty line.
        if (line.ends_with('\r')) line.remove_suffix(1);
        reader.Line(++number, line);
        if (end == std::string_view::npos) break;
        content.remove_prefix(end + 1);
    }
    return reader.Take();
}

std::string FormatOptions(const Options& options) {
    std::string out = "\r\n[";
    out += kOptionsSection;
    out += "]\r\n";
    for (const ChoiceBox& choice : ChoiceBoxes()) {
        out += "; ";
        out += choice.caption;
        out += "\r\n";
        out += choice.key;
        out += options.*choice.member ? "=1\r\n" : "=0\r\n";
    }
    for (const NumberBox& box : NumberBoxes()) {
        // The labels begin with a blank, so ";" plus " lines at once" gives "; lines at once, from
        // 1 to 20".
        out += ";";
        out += box.label;
        out += ", from ";
        out += std::to_string(box.min);
        out += " to ";
        out += std::to_string(box.max);
        out += "\r\n";
        out += box.key;
        out += '=';
        out += std::to_string(options.*box.member);
        out += "\r\n";
    }
    return out;
}

}  // namespace parlo
