/*
 * Reads and writes the window sections of Parlo.ini. ApplySettings splits the content into
 * numbered lines for an Applier. The Applier first only collects each window's entries, as views
 * into the content, and notes the lines it cannot use. Apply then writes the entries into the
 * SettingsWindow objects one window at a time and returns every note in line order. The content
 * must therefore outlive the Applier. FormatSettings writes the same keys Line accepts: Room,
 * Check1, Check2, Text1 and Text2.
 */
#include "ui/settings_file.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/utf8.h"
#include "ui/options_file.h"

namespace parlo {
namespace {

constexpr std::string_view kRoomKey = "Room";
constexpr std::array<std::string_view, 2> kCheckKeys = {"Check1", "Check2"};
constexpr std::array<std::string_view, 2> kTextKeys = {"Text1", "Text2"};

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Section and key names are matched as Windows matches them in an INI file: letter case aside.
bool SameName(std::string_view a, std::string_view b) {
    // Only ASCII A to Z are folded; any other byte, including UTF-8, must match exactly.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// "[name]", built piece by piece (GCC 12 warns wrongly of "[" + std::string).
std::string Bracketed(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '[';
    out += name;
    out += ']';
    return out;
}

// One accepted line of a window section: the key, trimmed, and the value exactly as written after
// '='.
struct Entry {
    int line = 0;
    std::string_view key;
    std::string_view value;
};

class Applier {
  public:
    explicit Applier(std::span<const WindowSection> windows)
        : windows_(windows), entries_(windows.size()) {}

    void Line(int number, std::string_view line) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return;
        if (trimmed.front() == '[') {
            if (trimmed.back() != ']') {
                // After an unclosed header, the following settings are noted as outside any
                // section.
                Note(number, "a section name needs its closing \"]\": line skipped");
                section_ = kNone;
                return;
            }
            Section(number, Trim(trimmed.substr(1, trimmed.size() - 2)));
            return;
        }
        // '=' is searched in the untrimmed line and the value is not trimmed. So "Text1= a b"
        // keeps its leading blank, just as FormatSettings would have written it.
        const auto equals = line.find('=');
        // This note is made even inside an unknown or Options section, because the section is
        // checked only afterwards.
        if (equals == std::string_view::npos) {
            Note(number, "no \"=\": not a setting, line skipped");
            return;
        }
        if (section_ == kUnknown) return;  // said once, at the section's name
        if (section_ == kNone) {
            Note(number, "a setting outside any [section]: line skipped");
            return;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        if (!HasSetting(*windows_[section_].window, key)) {
            Note(number, Where(section_, key) + ": the window has no such setting, line skipped");
            return;
        }
        // A window has at most five settings, so this list stays short whatever the file holds.
        auto& given = entries_[section_];
        // The first line of a key wins; later lines with the same key are noted and skipped.
        for (const Entry& earlier : given) {
            if (SameName(earlier.key, key)) {
                Note(number, Where(section_, key) + " was given on line " +
                                 std::to_string(earlier.line) + ": this one is skipped");
                return;
            }
        }
        given.push_back({number, key, line.substr(equals + 1)});
    }

    std::vector<FileNote> Apply() {
        for (std::size_t i = 0; i < windows_.size(); ++i) ApplyTo(i);
        // The notes made while reading lines and those made while applying are merged here into
        // line order.
        std::sort(notes_.begin(), notes_.end(),
                  [](const FileNote& a, const FileNote& b) { return a.line < b.line; });
        return std::move(notes_);
    }

  private:
    // Sentinels far above any window index. kNone holds before any header and after an unclosed
    // one. kUnknown holds inside a section that no window has.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-2);

    void Section(int number, std::string_view name) {
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            if (SameName(windows_[i].name, name)) {
                section_ = i;
                return;
            }
        }
        section_ = kUnknown;
        // [Options] is skipped here without a note, because ReadOptions reads that section.
        if (SameName(name, kOptionsSection)) return;  // the Options window's: options_file.h
        Note(number, "no window is called " + Bracketed(name) + ": its settings are skipped");
    }

    static bool HasSetting(const SettingsWindow& w, std::string_view key) {
        if (SameName(key, kRoomKey)) return w.has_room_options;
        for (std::size_t k = 0; k < 2; ++k) {
            // Check1 and Check2 exist only when the window has that many check boxes. Text1 and
            // Text2 exist only when that text box is present.
            if (SameName(key, kCheckKeys[k])) return k < w.checks.size();
            if (SameName(key, kTextKeys[k]))
                return k == 0 ? w.text1.has_value() : w.text2.has_value();
        }
        return false;
    }

    void ApplyTo(std::size_t index) {
        SettingsWindow& w = *windows_[index].window;
        // Ticks are gathered first and set after the loop, so the pair rule sees both Check1 and
        // Check2 whatever their order in the file.
        std::array<std::optional<bool>, 2> ticks;
        std::array<int, 2> tick_lines{};
        for (const Entry& e : entries_[index]) {
            const std::string where = Where(index, e.key);
            if (SameName(e.key, kRoomKey)) {
                TakeRoom(w, e, where);
                continue;
            }
            for (std::size_t k = 0; k < 2; ++k) {
                if (SameName(e.key, kCheckKeys[k])) {
                    // Check values are trimmed, unlike text values.
                    const std::string_view value = Trim(e.value);
                    if (value == "1" || value == "0") {
                        ticks[k] = value == "1";
                        tick_lines[k] = e.line;
                    } else {
                        Note(e.line, where + " must be 1 (ticked) or 0: the box keeps its default");
                    }
                }
                if (SameName(e.key, kTextKeys[k]))
                    TakeText(*(k == 0 ? w.text1 : w.text2), e, where);
            }
        }
        // Without a pair, only Check1 is applied, to the first box.
        if (w.HasCheckPair()) {
            TakePair(w, index, ticks, tick_lines);
        } else if (!w.checks.empty() && ticks[0]) {
            w.checks[0].ticked = *ticks[0];
        }
    }

    void TakeRoom(SettingsWindow& w, const Entry& e, const std::string& where) {
        const std::string_view value = Trim(e.value);
        for (std::size_t i = 0; i < SettingsWindow::kOptionCaptions.size(); ++i) {
            // A Room value matches a caption with letter case aside, and the caption's index
            // becomes the selected option.
            if (SameName(value, SettingsWindow::kOptionCaptions[i])) {
                w.selected_option = static_cast<int>(i);
                return;
            }
        }
        Note(e.line, where +
                         " must be CD-Rom Lobby, CD-Rom Gameroom, Free Lobby or Free "
                         "Gameroom: the window keeps its default");
    }

    // The box takes the text as a paste gives it, whole or not at all: what START took may
    // have been pasted past the keys a box refuses ("12.5" in a box for digits), and comes
    // back as it was; START judges it again.
    void TakeText(TextBox& box, const Entry& e, const std::string& where) {
        // The paste runs on a copy. The text is taken only when pasting leaves the value
        // unchanged, so a box never ends up holding an altered or shortened version.
        TextBox pasted = box;
        SettingsWindow::Paste(pasted, e.value);
        if (pasted.text != e.value) {
            const std::string rule =
                box.max_length > 0
                    ? "one line of at most " + std::to_string(box.max_length) + " characters"
                    : "one line";
            Note(e.line, where + " does not fit its box (" + rule + "): it keeps its default");
            return;
        }
        box.text = std::move(pasted.text);
    }

    void TakePair(SettingsWindow& w, std::size_t index,
                  const std::array<std::optional<bool>, 2>& ticks,
                  const std::array<int, 2>& lines) {
        // When both boxes are given and equal (both 1 or both 0), the pair's rule is broken. The
        // note then goes on the later of the two lines, and nothing is set.
        if (ticks[0] && ticks[1] && *ticks[0] == *ticks[1]) {
            Note(std::max(lines[0], lines[1]),
                 Bracketed(windows_[index].name) +
                     " Check1 and Check2: exactly one of the pair is ticked, so both keep "
                     "their defaults");
            return;
        }
        // Otherwise Check2 wins when it is given, else Check1 is used. For example, Check1=1 with
        // Check2=0 calls SetPairBox(1, false).
        if (ticks[1]) {
            w.SetPairBox(1, *ticks[1]);
        } else if (ticks[0]) {
            w.SetPairBox(0, *ticks[0]);
        }
    }

    std::string Where(std::size_t index, std::string_view key) const {
        std::string where = Bracketed(windows_[index].name);
        where += ' ';
        where += key;
        return where;
    }

    void Note(int line, std::string text) { notes_.push_back({line, std::move(text)}); }

    std::span<const WindowSection> windows_;
    std::vector<std::vector<Entry>> entries_;
    std::size_t section_ = kNone;
    std::vector<FileNote> notes_;
};

}  // namespace

std::string FormatSettings(std::span<const WindowSection> windows) {
    // The file begins with the UTF-8 byte order mark and a comment line, and every line ends in
    // CRLF.
    std::string out(kUtf8ByteOrderMark);
    out += "; Parlo v1.0: the settings windows as they were at the last START or Exit.\r\n";
    for (const WindowSection& section : windows) {
        const SettingsWindow& w = *section.window;
        std::string body;
        if (w.has_room_options) {
            // A selected_option outside 0..3 is written as caption 0.
            body += std::string(kRoomKey) + "=" +
                    std::string(SettingsWindow::kOptionCaptions[static_cast<std::size_t>(
                        w.selected_option >= 0 && w.selected_option < 4 ? w.selected_option : 0)]) +
                    "\r\n";
        }
        // Only the first two check boxes have keys, and each key sits under a comment holding its
        // trimmed caption.
        for (std::size_t k = 0; k < w.checks.size() && k < 2; ++k) {
            body += "; " + std::string(Trim(w.checks[k].caption)) + "\r\n";
            body += std::string(kCheckKeys[k]) + (w.checks[k].ticked ? "=1\r\n" : "=0\r\n");
        }
        if (w.text1) body += std::string(kTextKeys[0]) + "=" + w.text1->text + "\r\n";
        if (w.text2) body += std::string(kTextKeys[1]) + "=" + w.text2->text + "\r\n";
        // A window with nothing to save gets no section at all, not even its header.
        if (body.empty()) continue;
        out += "\r\n";
        out += Bracketed(section.name);
        out += "\r\n";
        out += body;
    }
    return out;
}

std::vector<FileNote> ApplySettings(std::string_view content,
                                    std::span<const WindowSection> windows) {
    Applier applier(windows);
    int number = 0;
    while (!content.empty()) {
        const auto end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // Lines are split as in ReadOptions: one '\r' is removed and lines count from 1.
        if (line.ends_with('\r')) line.remove_suffix(1);
        applier.Line(++number, line);
        if (end == std::string_view::npos) break;
        content.remove_prefix(end + 1);
    }
    return applier.Apply();
}

}  // namespace parlo
