/*
 * Turns the text of a parlo-sim scenario into Command records, one for each line that is neither
 * blank nor a comment. ParseScript splits the text into lines and hands each one to ParseLine.
 * ParseLine runs a Lexer over the line and dispatches on the first word in ParseCommand, or in
 * ParseExpect for checks. Helpers read room kinds, bots, windows, numbers and durations. Every
 * failure is thrown as Bad and caught once per line as a ScriptError, so one bad line never stops
 * the rest. QuoteWord and AppendForReport show user text in error messages with the same escapes
 * the lexer reads, and kBots serves name lookup, captions and menu order.
 */
#include "script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "text/characters.h"
#include "text/utf8.h"

namespace parlo::simtool {
namespace {

// Thrown inside the parser only; ParseLine turns it into a ScriptError.
struct Bad {
    std::string message;
};

// Pairs a bot with its tray-menu caption; the caption is the spelling scripts use, compared after
// NormalName.
struct BotName {
    BotId id;
    std::string_view caption;
};

// Listed in menu order: MenuOrder returns the ids in this order, and BotList prints the captions
// in it for error messages.
constexpr std::array<BotName, 15> kBots = {{
    {BotId::Greeting, "GreetingBOT"},
    {BotId::Echo, "EchoBOT"},
    {BotId::Joke, "JokeBOT"},
    {BotId::Yomomma, "Yo_MommaBOT"},
    {BotId::Insult, "InsultBOT"},
    {BotId::Fortune, "FortuneBOT"},
    {BotId::Sex, "SexBOT"},
    {BotId::Fight, "FightBOT"},
    {BotId::Scramble, "ScrambleBOT"},
    {BotId::Trivia, "TriviaBOT"},
    {BotId::BlackJack, "BlackJackBOT"},
    {BotId::ZmEcho, "ZM_EchoBOT"},
    {BotId::ZmRedirect, "ZM_RedirectBOT"},
    {BotId::CustomA, "CustomBOT A"},
    {BotId::CustomB, "CustomBOT B"},
}};

// The longest wait ParseDuration accepts: 100 hours, or 360,000,000 ms.
constexpr std::int64_t kMaxWaitMs = 100LL * 60 * 60 * 1000;

// Only space and tab separate words; any other byte, a stray control character included, is part
// of a word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The number of characters QuoteWord shows before it cuts a word off with "..."; counted in
// decoded characters, not in bytes.
constexpr std::size_t kQuotedCharacters = 80;

// Writes every byte as \xHH with upper-case digits, so byte 0x1B becomes \x1B, the form the
// lexer's \x escape reads back.
void AppendEscaped(std::string& out, std::string_view bytes) {
    constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
}

// One character of a word as an error message shows it.
void AppendForReport(std::string& out, std::string_view character, const Utf8Char& decoded) {
    const char32_t cp = decoded.code_point;
    // Bytes that do not decode are shown byte by byte. A quote or backslash gets a backslash, and
    // tab, CR and LF use their short escapes. Other C0 controls, DEL and the C1 range are shown as
    // bytes; everything else is copied as written, so a shown word reads the way it would be typed
    // in quotes.
    if (!decoded.valid) {
        AppendEscaped(out, character);
    } else if (cp == '"' || cp == '\\') {
        out += '\\';
        out += static_cast<char>(cp);
    } else if (cp == '\t') {
        out += "\\t";
    } else if (cp == '\r') {
        out += "\\r";
    } else if (cp == '\n') {
        out += "\\n";
    } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
        AppendEscaped(out, character);
    } else {
        out += character;
    }
}

// Underscores become blanks before Lower, so CustomBOT_A and CustomBOT A compare equal; used for
// bot names and for the words options, custombot, a and b.
std::string NormalName(std::string_view name) {
    std::string out;
    for (char c : name) out += c == '_' ? ' ' : c;
    return Lower(out);
}

// Reads one line word by word; the last argument of some commands is the rest of the line.
class Lexer {
  public:
    // Holds a view of the line, so the line must outlive the lexer. Copying a Lexer copies its
    // position, which the parser uses to peek at a word and to commit it by assignment.
    explicit Lexer(std::string_view line) : line_(line) {}

    // Skips blanks as a side effect, so the next read starts at a word.
    bool AtEnd() {
        SkipBlanks();
        return pos_ >= line_.size();
    }

    // The next word, or nothing at the end of the line.
    std::optional<std::string> Word() {
        // Reset first, so that reaching the end of the line doesn't report the previous word's
        // quoting.
        last_quoted_ = false;
        if (AtEnd()) return std::nullopt;
        // A quote counts only at the start of a word; inside an unquoted word it is an ordinary
        // byte.
        if (line_[pos_] == '"') return Quoted();
        const std::size_t start = pos_;
        while (pos_ < line_.size() && !IsBlank(line_[pos_])) ++pos_;
        return std::string(line_.substr(start, pos_ - start));
    }

    std::string Word(std::string_view what) {
        std::optional<std::string> w = Word();
        if (!w) throw Bad{"missing argument: expected " + std::string(what)};
        return *w;
    }

    // The rest of the line as it stands, or one quoted word that must end the line.
    std::string Rest(std::string_view what) {
        last_quoted_ = false;
        if (AtEnd()) throw Bad{"missing argument: expected " + std::string(what)};
        if (line_[pos_] == '"') {
            std::string text = Quoted();
            if (!AtEnd()) {
                throw Bad{"unexpected text after the quoted " + std::string(what) +
                          " (quote the whole text)"};
            }
            return text;
        }
        // The unquoted rest keeps the blanks between and after its words; only the leading blanks
        // were skipped by AtEnd.
        std::string text(line_.substr(pos_));
        pos_ = line_.size();
        return text;
    }

    // Whether the word just read was written in quotes.
    bool LastQuoted() const { return last_quoted_; }

    void End() {
        // Commands end with this or with Rest, so extra words are errors instead of being ignored.
        if (!AtEnd()) throw Bad{"unexpected argument " + QuoteWord(line_.substr(pos_))};
    }

  private:
    void SkipBlanks() {
        while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    }

    std::string Quoted() {
        last_quoted_ = true;
        ++pos_;  // the opening quote
        std::string out;
        while (pos_ < line_.size()) {
            const char c = line_[pos_++];
            if (c == '"') {
                // A closing quote must be followed by a blank or by the end of the line, so "a"b
                // is refused rather than read as two words.
                if (pos_ < line_.size() && !IsBlank(line_[pos_])) {
                    throw Bad{"expected a blank after the closing quote"};
                }
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last byte leaves the loop and is reported as a missing closing
            // quote.
            if (pos_ >= line_.size()) break;
            switch (line_[pos_++]) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'x': {
                    // One byte, for files that hold what is not UTF-8 (a byte-order mark, an
                    // older code page).
                    const auto digit = [&](std::size_t at) {
                        // Past the end of the line reads as NUL, which is no hex digit, so a short
                        // \x at the end of a line throws.
                        const char h = at < line_.size() ? line_[at] : '\0';
                        if (h >= '0' && h <= '9') return h - '0';
                        if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                        if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                        throw Bad{"\\x needs two hex digits"};
                    };
                    // Two digits make one byte: \xA9 gives 10*16+9 = 169. The byte is stored as it
                    // is, not encoded as a UTF-8 character.
                    out += static_cast<char>(digit(pos_) * 16 + digit(pos_ + 1));
                    pos_ += 2;
                    break;
                }
                default: {
                    // The escaped character as written, whatever it is.
                    const std::size_t at = pos_ - 1;
                    const Utf8Char decoded = DecodeUtf8(line_, at);
                    const std::string_view written = line_.substr(at, decoded.length);
                    std::string shown;
                    AppendForReport(shown, written, decoded);
                    throw Bad{"unknown escape \\" + shown +
                              " (expected \\\", \\\\, \\t, \\r, \\n or \\xHH)"};
                }
            }
        }
        throw Bad{"missing closing quote"};
    }

    std::string_view line_;
    std::size_t pos_ = 0;
    bool last_quoted_ = false;
};

// Requires from_chars to use all of the text. A leading plus or blank, a sign the type can't hold,
// trailing text or overflow gives nothing: 12x fails for any type, and 300 fails for uint8_t.
template <typename T>
std::optional<T> Number(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

template <typename T>
T NumberArg(std::string_view text, std::string_view what) {
    // Throws Bad naming what was wanted, such as `bad number "x": expected a build number`.
    if (auto v = Number<T>(text)) return *v;
    throw Bad{"bad number " + QuoteWord(text) + ": expected " + std::string(what)};
}

// "MAJOR.MINOR" with each part in range.
template <typename T>
std::pair<T, T> Dotted(std::string_view text, std::string_view what) {
    // Splits at the first dot and both halves must parse fully: 4.10 gives 4 and 10, while 4, 4.
    // and 4.1.2 are refused.
    const std::size_t dot = text.find('.');
    if (dot != std::string_view::npos) {
        auto a = Number<T>(text.substr(0, dot));
        auto b = Number<T>(text.substr(dot + 1));
        if (a && b) return {*a, *b};
    }
    throw Bad{"bad version " + QuoteWord(text) + ": expected " + std::string(what)};
}

RoomKind Room(Lexer& lex) {
    const std::string word = lex.Word(
        "a room kind (CdRomLobby, FreeLobby, CdRomGameroom, "
        "FreeGameroom)");
    // ParseRoomKind decides which spellings are accepted; the error lists the four kinds.
    if (auto kind = ParseRoomKind(word)) return *kind;
    throw Bad{"unknown room kind " + QuoteWord(word) +
              ": expected CdRomLobby, FreeLobby, CdRomGameroom or FreeGameroom"};
}

// Captions joined with a comma and a blank, in kBots order, for the unknown-bot message.
std::string BotList() {
    std::string out;
    for (const BotName& b : kBots) {
        if (!out.empty()) out += ", ";
        out += b.caption;
    }
    return out;
}

// Declared ahead because Window, defined next, falls back to it.
BotId Bot(Lexer& lex);

// The window a window command acts on: a bot's, or the Options window.
void Window(Lexer& lex, Command& c) {
    // Peeks on a copy and commits only for the Options window, quoted or not; otherwise the bot
    // name is read from the original position.
    Lexer peek = lex;
    if (std::optional<std::string> word = peek.Word(); word && NormalName(*word) == "options") {
        c.options = true;
        lex = peek;
        return;
    }
    c.bot = Bot(lex);
}

// "text" is "text1"; "textN" is text box N (from 1). Nothing for other words.
std::optional<int> TextBoxNumber(std::string_view name) {
    // text gives 1 and text12 gives 12, while text0, text07 and text100 give nothing, so each box
    // has exactly one spelling.
    if (!name.starts_with("text")) return std::nullopt;
    const std::string_view digits = name.substr(4);
    if (digits.empty()) return 1;
    const auto number = Number<int>(digits);
    if (!number || *number < 1 || *number > 99 || digits.front() == '0') return std::nullopt;
    return *number;
}

// A check box by its number, from 0, top to bottom.
int CheckBoxNumber(Lexer& lex) {
    const std::string box = lex.Word("the check box's number, from 0");
    const auto number = Number<int>(box);
    // The range is 0 to 99; a sign or any other text is refused.
    if (!number || *number < 0 || *number > 99)
        throw Bad{"bad check box " + QuoteWord(box) + ": expected its number from 0"};
    return *number;
}

BotId Bot(Lexer& lex) {
    std::string word = lex.Word("a bot name");
    // "CustomBOT A" may be written without quotes.
    if (!lex.LastQuoted() && NormalName(word) == "custombot") {
        Lexer peek = lex;
        if (std::optional<std::string> next = peek.Word();
            next && (NormalName(*next) == "a" || NormalName(*next) == "b")) {
            word += " " + *next;
            lex = peek;
        }
    }
    if (auto id = ParseBotName(word)) return *id;
    throw Bad{"unknown bot " + QuoteWord(word) + ": expected one of " + BotList()};
}

void ParseOs(Lexer& lex, Command& c) {
    // `os fail` stands alone, and anything after it is refused.
    const std::string first = lex.Word("MAJOR.MINOR or fail");
    if (first == "fail") {
        c.op = Op::OsFail;
        lex.End();
        return;
    }
    c.op = Op::Os;
    // Unnamed fields keep the default system's values.
    c.os.platform = 2;
    c.os.build = 2600;
    c.os.product_type = 1;
    std::tie(c.os.major, c.os.minor) = Dotted<std::uint32_t>(first, "MAJOR.MINOR (e.g. 4.10)");
    // The version comes first, then key and value pairs in any order. os_named records every key,
    // in order and with repeats, and the last value given for a repeated key wins.
    while (std::optional<std::string> key = lex.Word()) {
        c.os_named.push_back(*key);
        if (*key == "platform") {
            c.os.platform =
                NumberArg<std::uint32_t>(lex.Word("a platform number"), "a platform number");
        } else if (*key == "build") {
            c.os.build = NumberArg<std::uint32_t>(lex.Word("a build number"), "a build number");
        } else if (*key == "csd") {
            c.os.csd = ValidUtf8(lex.Word("the service-pack text"));
        } else if (*key == "sp") {
            std::tie(c.os.service_pack_major, c.os.service_pack_minor) =
                Dotted<std::int16_t>(lex.Word("MAJOR.MINOR of the service pack"),
                                     "MAJOR.MINOR of the service pack (e.g. 2.0)");
        } else if (*key == "suite") {
            const std::string mask = lex.Word("a suite mask");
            std::optional<std::uint16_t> v;
            // Hex needs the 0x prefix and at least one digit, and either form must fit in 16 bits:
            // 0x0100 and 256 both give 256, while 0x and 65536 are refused.
            if (mask.starts_with("0x") || mask.starts_with("0X")) {
                std::uint16_t hex = 0;
                const char* end = mask.data() + mask.size();
                auto [ptr, ec] = std::from_chars(mask.data() + 2, end, hex, 16);
                if (ec == std::errc() && ptr == end && mask.size() > 2) v = hex;
            } else {
                v = Number<std::uint16_t>(mask);
            }
            if (!v)
                throw Bad{"bad suite mask " + QuoteWord(mask) +
                          ": expected 0 to 65535 or 0x0000 to 0xFFFF"};
            c.os.suite_mask = *v;
        } else if (*key == "product") {
            // Parsed as uint8_t, so 256 is refused as out of range.
            c.os.product_type =
                NumberArg<std::uint8_t>(lex.Word("a product type"), "a product type 0 to 255");
        } else {
            throw Bad{"unknown os field " + QuoteWord(*key) +
                      ": expected platform, build, csd, sp, suite or product"};
        }
    }
}

// Turns a refused pattern into Bad, adding the quoted offending part when PostPattern kept one;
// the compiled pattern is shared through the Command.
std::shared_ptr<const PostPattern> CompilePattern(const std::string& pattern) {
    auto compiled = PostPattern::Compile(pattern);
    if (auto* ok = std::get_if<std::shared_ptr<const PostPattern>>(&compiled)) return *ok;
    const auto& error = std::get<PostPattern::Error>(compiled);
    std::string why = error.what;
    if (!error.part.empty()) {
        why += ' ';
        why += QuoteWord(error.part);
    }
    throw Bad{"bad regular expression " + QuoteWord(pattern) + ": " + why};
}

void ParseExpect(Lexer& lex, Command& c) {
    constexpr std::string_view kChecks =
        "post, post~, message, beep, nothing, running, stopped, checked, unchecked, file or log";
    // kChecks supplies the wording both for a missing check word and for an unknown one.
    const std::string what = lex.Word(kChecks);
    if (what == "post") {
        c.op = Op::ExpectPost;
        c.room = Room(lex);
        c.text = ValidUtf8(lex.Rest("the posted text"));
    } else if (what == "post~") {
        c.op = Op::ExpectPostMatch;
        c.room = Room(lex);
        // The pattern is kept as written, without ValidUtf8, and compiled now, so a bad regex is
        // an error of its own line at parse time.
        c.pattern = lex.Rest("a regular expression");
        c.regex = CompilePattern(c.pattern);
    } else if (what == "message") {
        c.op = Op::ExpectMessage;
        c.name = ValidUtf8(lex.Word("the message box title"));
        c.text = ValidUtf8(lex.Rest("the message text"));
    } else if (what == "beep") {
        c.op = Op::ExpectBeep;
        lex.End();
    } else if (what == "nothing") {
        c.op = Op::ExpectNothing;
        lex.End();
    } else if (what == "running" || what == "stopped") {
        c.op = what == "running" ? Op::ExpectRunning : Op::ExpectStopped;
        c.bot = Bot(lex);
        lex.End();
    } else if (what == "checked" || what == "unchecked") {
        c.op = what == "checked" ? Op::ExpectChecked : Op::ExpectUnchecked;
        Window(lex, c);
        c.number = CheckBoxNumber(lex);
        lex.End();
    } else if (what == "file") {
        c.op = Op::ExpectFile;
        const std::string name = lex.Word("a file name");
        c.name = ValidUtf8(name);
        // Only a bare name is allowed: an empty name, ".", ".." and any name with a slash,
        // backslash or colon are refused.
        if (c.name.empty() || c.name == "." || c.name == ".." ||
            c.name.find_first_of("/\\:") != std::string::npos) {
            throw Bad{"bad file name " + QuoteWord(name) +
                      ": expected a bare name in the working directory"};
        }
        // The expected text is not passed through ValidUtf8, so bytes written as \xHH stay in
        // c.text as they are.
        c.text = lex.Rest("the file's text");
    } else if (what == "log") {
        c.op = Op::ExpectLog;
        c.text = ValidUtf8(lex.Rest("the log line"));
    } else {
        throw Bad{"unknown check " + QuoteWord(what) + ": expected " + std::string(kChecks)};
    }
}

// Dispatches on the command word. Each branch sets c.op and reads its arguments; most branches end
// with End or with Rest.
void ParseCommand(Lexer& lex, const std::string& name, Command& c) {
    if (name == "me") {
        c.op = Op::Me;
        c.name = ValidUtf8(lex.Word("a chat name"));
        lex.End();
    } else if (name == "os") {
        ParseOs(lex, c);
    } else if (name == "room" || name == "leave") {
        c.op = name == "room" ? Op::Room : Op::Leave;
        c.room = Room(lex);
        lex.End();
    } else if (name == "front") {
        // Peeks one word: only an unquoted `other` means another program. Anything else, a quoted
        // "other" included, is read again from the original position as a room kind.
        Lexer peek = lex;
        const std::string word = peek.Word("a room kind or other");
        if (word == "other" && !peek.LastQuoted()) {
            c.op = Op::FrontOther;
            lex = peek;
        } else {
            c.op = Op::FrontRoom;
            c.room = Room(lex);
        }
        lex.End();
    } else if (name == "notices") {
        const std::string word = lex.Word("on or off");
        if (word != "on" && word != "off") throw Bad{"expected on or off, not " + QuoteWord(word)};
        c.op = Op::Notices;
        c.on = word == "on";
        lex.End();
    } else if (name == "say") {
        c.op = Op::Say;
        c.room = Room(lex);
        c.name = ValidUtf8(lex.Word("the player's name"));
        c.text = ValidUtf8(lex.Rest("the text the player says"));
    } else if (name == "enters") {
        c.op = Op::Enters;
        c.room = Room(lex);
        c.name = ValidUtf8(lex.Word("the player's name"));
        lex.End();
    } else if (name == "line") {
        c.op = Op::Line;
        c.room = Room(lex);
        c.text = ValidUtf8(lex.Rest("the line's text"));
    } else if (name == "zm") {
        c.op = Op::Zm;
        c.name = ValidUtf8(lex.Word("the sender's name"));
        c.text = ValidUtf8(lex.Rest("the message text"));
    } else if (name == "dialog") {
        const std::string title = lex.Word("a dialog title or close");
        // An unquoted close closes the dialog; a quoted "close" is a dialog with that title.
        c.op = title == "close" && !lex.LastQuoted() ? Op::DialogClose : Op::Dialog;
        c.name = ValidUtf8(title);
        lex.End();
    } else if (name == "start" || name == "exit" || name == "help") {
        c.op = name == "start" ? Op::Start : name == "exit" ? Op::Exit : Op::Help;
        lex.End();
    } else if (name == "menu" || name == "press" || name == "close" || name == "show") {
        c.op = name == "menu"    ? Op::Menu
               : name == "press" ? Op::Press
               : name == "close" ? Op::Close
                                 : Op::Show;
        Window(lex, c);
        lex.End();
    } else if (name == "add" || name == "remove" || name == "clear") {
        c.op = name == "add" ? Op::Add : name == "remove" ? Op::Remove : Op::Clear;
        Window(lex, c);
        // The Options window takes add and remove but not clear; for bot windows, all three exist
        // only on the two custom bots.
        if (c.options && c.op == Op::Clear) throw Bad{"the Options window has no clear button"};
        if (!c.options && c.bot != BotId::CustomA && c.bot != BotId::CustomB) {
            throw Bad{name +
                      " is a button of the custom bots: expected CustomBOT A or CustomBOT B"};
        }
        lex.End();
    } else if (name == "option") {
        c.op = Op::Option;
        c.bot = Bot(lex);
        c.room = Room(lex);
        lex.End();
    } else if (name == "check") {
        c.op = Op::Check;
        Window(lex, c);
        c.number = CheckBoxNumber(lex);
        lex.End();
    } else if (const std::optional<int> box = TextBoxNumber(name)) {
        c.op = Op::Text;
        c.number = *box;
        Window(lex, c);
        c.text = ValidUtf8(lex.Rest("the text to type"));
    } else if (name == "select") {
        c.op = Op::Select;
        Window(lex, c);
        c.number = NumberArg<std::int32_t>(lex.Word("a row number"), "a row number from 0");
        if (c.number < 0)
            throw Bad{"bad row " + std::to_string(c.number) + ": expected a row number from 0"};
        lex.End();
    } else if (name == "wait") {
        const std::string word = lex.Word("a duration (e.g. 100ms, 13s, 5m, 1h)");
        const std::optional<std::int64_t> ms = ParseDuration(word);
        if (!ms) {
            throw Bad{"bad duration " + QuoteWord(word) +
                      ": expected a number with ms, s, m or h (e.g. 100ms, 13s, 5m), at most 100h"};
        }
        c.op = Op::Wait;
        // The duration is stored in milliseconds.
        c.number = *ms;
        lex.End();
    } else if (name == "seed") {
        c.op = Op::Seed;
        const std::string word = lex.Word("a seed number");
        const auto seed = Number<std::uint64_t>(word);
        if (!seed) throw Bad{"bad number " + QuoteWord(word) + ": expected a seed number from 0"};
        // The whole unsigned range is accepted and stored bit for bit in the signed field, so a
        // seed above INT64_MAX reads as negative there.
        c.number = static_cast<std::int64_t>(*seed);
        lex.End();
    } else if (name == "random") {
        c.op = Op::Random;
        // Reads every remaining word, and at least one is needed.
        while (std::optional<std::string> word = lex.Word()) {
            const auto v = Number<double>(*word);
            // Written with ! so that NaN, which from_chars accepts as nan, fails the range too:
            // 0.5 is queued, while 1 is refused.
            if (!v || !(*v >= 0.0 && *v < 1.0)) {
                throw Bad{"bad random value " + QuoteWord(*word) + ": expected a number in [0, 1)"};
            }
            c.values.push_back(*v);
        }
        if (c.values.empty()) throw Bad{"missing argument: expected values in [0, 1)"};
    } else if (name == "faults") {
        c.op = Op::Faults;
        const std::string word = lex.Word("a fault rate from 0 to 1 (e.g. 0.05; 0 is off)");
        const auto rate = Number<double>(word);
        if (!rate || !(*rate >= 0.0 && *rate <= 1.0)) {
            throw Bad{"bad fault rate " + QuoteWord(word) +
                      ": expected a number from 0 to 1 (e.g. 0.05; 0 is off)"};
        }
        // values holds only the rate; `on` marks that a seed followed, with the seed kept in
        // number.
        c.values = {*rate};
        if (std::optional<std::string> key = lex.Word()) {
            if (*key != "seed")
                throw Bad{"unexpected argument " + QuoteWord(*key) + ": expected seed N"};
            const std::string seed_word = lex.Word("a seed number");
            const auto seed = Number<std::uint64_t>(seed_word);
            if (!seed)
                throw Bad{"bad number " + QuoteWord(seed_word) + ": expected a seed number from 0"};
            c.on = true;
            c.number = static_cast<std::int64_t>(*seed);
        }
        lex.End();
    } else if (name == "expect") {
        ParseExpect(lex, c);
    } else {
        throw Bad{"unknown command " + QuoteWord(name) +
                  " (expected me, os, room, leave, front, notices, say, enters, line, zm, dialog, "
                  "start, menu, exit, option, check, text, textN, press, add, remove, clear, "
                  "select, close, show, wait, seed, random, faults, expect or help)"};
    }
}

}  // namespace

std::string QuoteWord(std::string_view word) {
    std::string out = "\"";
    std::size_t i = 0;
    // A 100-character word shows its first 80 characters in quotes followed by "...", and an empty
    // word shows as two quotes.
    for (std::size_t shown = 0; i < word.size() && shown < kQuotedCharacters; ++shown) {
        const Utf8Char decoded = DecodeUtf8(word, i);
        AppendForReport(out, word.substr(i, decoded.length), decoded);
        i += decoded.length;
    }
    out += '"';
    if (i < word.size()) out += "...";
    return out;
}

std::string ScriptError::Format() const {
    // The form is file:line: message.
    return file + ":" + std::to_string(line) + ": " + message;
}

std::optional<Command> ParseLine(std::string_view line, const std::string& file, int line_number,
                                 std::optional<ScriptError>& error) {
    // Cleared first, so a result of nothing with no error means a blank or comment line.
    error.reset();
    // One trailing CR is dropped, so files with CRLF endings parse like LF ones; ReadScriptFile
    // reads in binary and leaves the CR in.
    if (line.ends_with('\r')) line.remove_suffix(1);
    Lexer lex(line);
    if (lex.AtEnd()) return std::nullopt;
    Command c;
    c.file = file;
    c.line = line_number;
    // The line as written is kept on the command, along with its file and line number.
    c.source = std::string(line);
    try {
        // AtEnd was false, so Word always yields a word here.
        const std::optional<std::string> first = lex.Word();
        // A first word starting with # makes the line a comment, as in #note or # note; a quoted
        // "#x" is taken as a command name and refused.
        if (first->starts_with("#") && !lex.LastQuoted()) return std::nullopt;
        ParseCommand(lex, *first, c);
    } catch (const Bad& bad) {
        error = ScriptError{file, line_number, bad.message};
        return std::nullopt;
    }
    return c;
}

// Gives nothing when the file can't be opened or a read error sets badbit. Otherwise the bytes
// come back unchanged, BOM and CRs included, for ParseScript and ParseLine to handle.
std::optional<std::string> ReadScriptFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

// Returns commands and errors side by side, so a script with errors can still yield commands.
ParsedScript ParseScript(std::string_view text, const std::string& file) {
    ParsedScript out;
    int number = 0;
    std::size_t start = 0;
    if (text.starts_with("\xEF\xBB\xBF")) start = 3;  // a byte-order mark
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Every line is counted, blank and comment lines too, so errors name the line an editor
        // shows; the skipped BOM doesn't shift the count.
        ++number;
        std::optional<ScriptError> error;
        std::optional<Command> c = ParseLine(text.substr(start, end - start), file, number, error);
        // Errors are collected and parsing goes on, so one pass reports every bad line.
        if (error) {
            out.errors.push_back(*error);
        } else if (c) {
            out.commands.push_back(std::move(*c));
        }
        start = end + 1;
    }
    return out;
}

std::optional<BotId> ParseBotName(std::string_view name) {
    // Both sides are normalized, so a caption may be written with underscores or with blanks; the
    // search is linear over the 15 entries.
    const std::string wanted = NormalName(name);
    for (const BotName& b : kBots) {
        if (NormalName(b.caption) == wanted) return b.id;
    }
    return std::nullopt;
}

std::string_view BotMenuCaption(BotId id) {
    for (const BotName& b : kBots) {
        if (b.id == id) return b.caption;
    }
    // An id not in kBots gives an empty caption.
    return {};
}

const std::vector<BotId>& MenuOrder() {
    // A function-local static, built once from kBots on the first call, so its initialization is
    // thread-safe.
    static const std::vector<BotId> order = [] {
        std::vector<BotId> ids;
        for (const BotName& b : kBots) ids.push_back(b.id);
        return ids;
    }();
    return order;
}

std::optional<std::int64_t> ParseDuration(std::string_view text) {
    std::size_t unit = 0;
    // The number may hold only digits and dots, with no sign or exponent, so -1s and 1e3ms end up
    // with an unknown suffix and are refused.
    while (unit < text.size() && ((text[unit] >= '0' && text[unit] <= '9') || text[unit] == '.')) {
        ++unit;
    }
    const std::string_view digits = text.substr(0, unit);
    const std::string_view suffix = text.substr(unit);
    double scale = 0;
    if (suffix == "ms") {
        scale = 1;
    } else if (suffix == "s") {
        scale = 1000;
    } else if (suffix == "m") {
        scale = 60.0 * 1000;
    } else if (suffix == "h") {
        scale = 60.0 * 60 * 1000;
    } else {
        return std::nullopt;
    }
    // 1.5m gives round(1.5*60000) = 90000 and 0.4ms rounds to 0; a bare unit such as s has no
    // number and fails here.
    const std::optional<double> value = Number<double>(digits);
    if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
    const double ms = std::round(*value * scale);
    // Anything above kMaxWaitMs is refused, such as 101h; exactly 100h, 360,000,000 ms, is
    // accepted.
    if (ms > static_cast<double>(kMaxWaitMs)) return std::nullopt;
    return static_cast<std::int64_t>(ms);
}

std::string_view HelpText() {
    // A raw string, so its backslashes appear as written. Its lists repeat the words ParseCommand
    // and ParseExpect accept and are edited along with them.
    return R"(Commands (one a line; "#" starts a comment; quote words with blanks: "a b", escapes \" \\ \t \r \n).
The last argument of say, line, zm, text, textN and expect is the rest of the line.
KIND: CdRomLobby, FreeLobby, CdRomGameroom, FreeGameroom.   BOT: a tray-menu caption (CustomBOT_A),
or Options for the Options window (menu Options opens it; press Options is its OK).
The simulated world
  me NAME                 the user's chat name (default Me)
  os MAJOR.MINOR [platform N] [build N] [csd TEXT] [sp MAJOR.MINOR] [suite MASK] [product N]
  os fail                 the version query fails (default: 5.1, Windows XP)
  room KIND / leave KIND  opens / closes a room window
  front KIND / front other   brings a room, or another program's window, to the front
  notices on|off          entry notices of the client
  say KIND NAME TEXT      a player says TEXT
  enters KIND NAME        a player enters the room
  line KIND TEXT          a raw line in the room's chat
  zm SENDER TEXT          a ZoneMessage pops up
  dialog TITLE / dialog close   another program's dialog
The program
  start / exit            starts the program (again: a second instance) / Exit in the tray menu
  menu BOT                chooses the bot in the tray menu
  option BOT KIND         the window's room option
  check BOT N             clicks check box N (from 0, top to bottom)
  text BOT TEXT / textN BOT TEXT   types into the first / Nth text box (from 1)
  press BOT               START/STOP
  add BOT / remove BOT / clear BOT   the list buttons (the custom bots; Options: add, remove)
  select BOT ROW          selects a row of the window's list (from 0)
  close BOT               the window's close box
  show BOT                prints the window's state
Time and chance
  wait DURATION           lets time run (100ms, 13s, 5m, 1h)
  seed N / random V...    seeds the generator / queues values in [0, 1)
  faults RATE [seed N]    that share of the program's platform calls fail (0.05; 0 is off)
Checks
  expect post KIND TEXT   the next unchecked post into KIND is TEXT
  expect post~ KIND REGEX ... matches REGEX (RE2 syntax, whole text)
  expect message TITLE TEXT     the next message box
  expect beep / expect nothing  the next beep / nothing unchecked is left
  expect running BOT / expect stopped BOT
  expect checked BOT N / expect unchecked BOT N   check box N ticked / not ticked
  expect file NAME TEXT   the file in the working directory holds TEXT (\xHH: one byte)
  expect log TEXT         the next unchecked note on a file of the working directory
                          (a row or setting not taken) is TEXT: "FILE line N: why";
                          notes are not events: expect nothing leaves them alone
)";
}

}  // namespace parlo::simtool
