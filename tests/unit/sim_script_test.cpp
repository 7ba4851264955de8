/*
 * Tests the simulation tool's script parser. ParseLine turns one line into a Command, or fills a
 * ScriptError and returns nothing. ParseScript runs over a whole text and keeps commands and
 * errors with their line numbers. ParseDuration turns a wait time into milliseconds. The helpers
 * One and ErrorOf wrap ParseLine, so each case needs only a line and the fields or report it
 * should give. Reports are checked by prefix, so a case fixes only the start of a message and the
 * wording after it may grow.
 */
#include <gtest/gtest.h>

#include "script.h"

namespace parlo::simtool {
namespace {

// One is for lines that must parse. It records a failure when an error is set or no command comes
// back. In that case it returns a default Command, so the field checks that follow fail instead of
// touching an empty optional.
Command One(std::string_view line) {
    std::optional<ScriptError> error;
    std::optional<Command> c = ParseLine(line, "t.parlo", 1, error);
    // The message is read only when an error is present, because dereferencing an empty optional
    // is undefined.
    EXPECT_FALSE(error) << line << ": " << (error ? error->message : "");
    EXPECT_TRUE(c) << line;
    return c.value_or(Command{});
}

std::string ErrorOf(std::string_view line) {
    std::optional<ScriptError> error;
    // The returned command is dropped, because only the error out-parameter matters here.
    ParseLine(line, "t.parlo", 7, error);
    return error ? error->Format() : "no error";
}

TEST(SimScript, WordsQuotesAndTheRestOfTheLine) {
    // Leading words split on runs of blanks, but the last field takes the rest of the line as
    // written, inner and trailing blanks included.
    Command say = One("say   FreeLobby   Bob   hello   there  ");
    EXPECT_EQ(say.op, Op::Say);
    EXPECT_EQ(say.room, RoomKind::FreeLobby);
    EXPECT_EQ(say.name, "Bob");
    EXPECT_EQ(say.text, "hello   there  ") << "the rest of the line as it stands";

    Command quoted = One(R"(say cdromgameroom "Big Bob" "a \"b\" \\ c\td\r\ne")");
    EXPECT_EQ(quoted.room, RoomKind::CdRomGameroom);
    EXPECT_EQ(quoted.name, "Big Bob");
    EXPECT_EQ(quoted.text, "a \"b\" \\ c\td\r\ne");

    // Quotes inside an unquoted rest stay as they are; a CR of a CRLF file goes.
    EXPECT_EQ(One("line FreeGameroom he said \"hi\"\r").text, "he said \"hi\"");
    // An empty quoted string gives an empty text, not a missing-argument error.
    EXPECT_EQ(One("text EchoBOT \"\"").text, "");
    // The first word after "expect message" is taken as the name, so the text starts after it
    // whether or not that word is quoted.
    EXPECT_EQ(One("expect message Error: Name is too short.").name, "Error:");
    EXPECT_EQ(One("expect message \"Error:\" Name is too short.").text, "Name is too short.");
    // A quoted name may hold a blank, and the rest of the line after it stays for the text.
    EXPECT_EQ(One("zm \"Zone Friend\" hi: there").name, "Zone Friend");
}

TEST(SimScript, TextArrivesAsUtf8) {
    // The expected value spells the same characters by code point, so the check shows that
    // multibyte UTF-8 sequences pass through the parser intact.
    const Command c = One("expect post FreeLobby ••• Café € ☃ 😀 •••");
    EXPECT_EQ(c.text, "\u2022\u2022\u2022 Caf\u00E9 \u20AC \u2603 \U0001F600 \u2022\u2022\u2022");
    // A file's bytes may be written one by one: the mark, or a byte of an older code page.
    EXPECT_EQ(One("expect file LIST.log \"\\xEF\\xBB\\xBFcaf\\xE9\\r\\n\"").text, "\xEF\xBB\xBF" "caf\xE9\r\n");
    // The post~ form keeps its argument in pattern rather than text.
    EXPECT_EQ(One("expect post~ FreeLobby •+ .*").pattern, "•+ .*");
}

TEST(SimScript, BotNames) {
    struct Case {
        const char* line;
        BotId bot;
    } cases[] = {
        {"menu SexBOT", BotId::Sex},
        {"menu sexbot", BotId::Sex},
        {"menu Yo_MommaBOT", BotId::Yomomma},
        {"menu ZM_RedirectBOT", BotId::ZmRedirect},
        {"menu zm_echobot", BotId::ZmEcho},
        {"menu CustomBOT_A", BotId::CustomA},
        {"menu \"CustomBOT B\"", BotId::CustomB},
        {"menu custombot b", BotId::CustomB},
        {"expect running CustomBOT A", BotId::CustomA},
        {"press BlackJackBOT", BotId::BlackJack},
    };
    // Bot names match without regard to case. The custom bots accept an underscore or a blank
    // before the letter, quoted or not.
    for (const Case& c : cases) EXPECT_EQ(One(c.line).bot, c.bot) << c.line;
    // The two-word name "CustomBOT A" is taken whole, so the text starts at "!hello".
    const Command text = One("text CustomBOT A !hello world");
    EXPECT_EQ(text.bot, BotId::CustomA);
    EXPECT_EQ(text.text, "!hello world");
    // In the underscore form the name is one word, so a following "A" belongs to the text and is
    // not taken into the name.
    EXPECT_EQ(One("text CustomBOT_A A b").text, "A b");
    // Pins the menu at 15 bots, so an entry added or dropped shows up here.
    EXPECT_EQ(MenuOrder().size(), 15u);
    // The caption keeps the exact case and underscore of the menu entry.
    EXPECT_EQ(BotMenuCaption(BotId::Yomomma), "Yo_MommaBOT");
}

TEST(SimScript, TheOptionsWindowAndNumberedControls) {
    struct Case {
        const char* line;
        Op op;
        bool options;
        std::int64_t number;
        const char* text;
    } cases[] = {
        {"menu Options", Op::Menu, true, 0, ""},
        {"press options", Op::Press, true, 0, ""},
        {"check Options 5", Op::Check, true, 5, ""},
        {"check EchoBOT 1", Op::Check, false, 1, ""},
        {"text Options 7", Op::Text, true, 1, "7"},
        {"text3 Options 3 600", Op::Text, true, 3, "3 600"},
        {"text2 CustomBOT_A a reply", Op::Text, false, 2, "a reply"},
        {"add Options", Op::Add, true, 0, ""},
        {"select Options 2", Op::Select, true, 2, ""},
        // A box is checked by the number the command that ticks it uses.
        {"expect checked Options 5", Op::ExpectChecked, true, 5, ""},
        {"expect unchecked options 0", Op::ExpectUnchecked, true, 0, ""},
        {"expect checked EchoBOT 1", Op::ExpectChecked, false, 1, ""},
        {"expect unchecked CustomBOT A 0", Op::ExpectUnchecked, false, 0, ""},
    };
    // For text commands the number comes from the command word: plain "text" is 1, "text2" is 2
    // and "text3" is 3. The whole rest of the line stays text, so "text3 Options 3 600" gives
    // number 3 and text "3 600". For check, select and the expect forms, the number is the
    // argument after the target.
    for (const Case& c : cases) {
        const Command parsed = One(c.line);
        EXPECT_EQ(parsed.op, c.op) << c.line;
        EXPECT_EQ(parsed.options, c.options) << c.line;
        EXPECT_EQ(parsed.number, c.number) << c.line;
        EXPECT_EQ(parsed.text, c.text) << c.line;
    }
}

TEST(SimScript, Durations) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> ms;
    } cases[] = {
        {"100ms", 100},         {"13s", 13000},          {"5m", 300000},
        {"2h", 7200000},        {"1.5s", 1500},          {"0s", 0},
        {"100h", 360000000},    {"101h", std::nullopt},  {"5", std::nullopt},
        {"s", std::nullopt},    {"5 s", std::nullopt},   {"-1s", std::nullopt},
        {"5sec", std::nullopt}, {"1e3ms", std::nullopt},
    };
    // ParseDuration gives nullopt for a refused text, and comparing the optionals checks both
    // presence and value.
    for (const Case& c : cases) EXPECT_EQ(ParseDuration(c.text), c.ms) << c.text;
}

TEST(SimScript, OsRecords) {
    // After MAJOR.MINOR come keyword and value pairs. csd keeps its quoted blanks, sp takes its
    // own MAJOR.MINOR, and suite accepts hex with 0x.
    const Command os =
        One("os 4.10 platform 1 build 67766446 csd \" A \" sp 1.2 suite 0x0210 product 3");
    EXPECT_EQ(os.op, Op::Os);
    EXPECT_EQ(os.os.major, 4u);
    EXPECT_EQ(os.os.minor, 10u);
    EXPECT_EQ(os.os.platform, 1u);
    EXPECT_EQ(os.os.build, 67766446u);
    EXPECT_EQ(os.os.csd, " A ");
    EXPECT_EQ(os.os.service_pack_major, 1);
    EXPECT_EQ(os.os.service_pack_minor, 2);
    EXPECT_EQ(os.os.suite_mask, 0x0210);
    EXPECT_EQ(os.os.product_type, 3);
    // Fields not named keep the default system's.
    const Command plain = One("os 6.0");
    // With only the version given, platform 2 and build 2600 come from the default record.
    EXPECT_EQ(plain.os.platform, 2u);
    EXPECT_EQ(plain.os.build, 2600u);
    // The fail keyword makes a separate op rather than a record.
    EXPECT_EQ(One("os fail").op, Op::OsFail);
    // The suite mask also takes plain decimal.
    EXPECT_EQ(One("os 5.0 suite 16").os.suite_mask, 16);
}

TEST(SimScript, BadLinesSayWhereAndWhatWasExpected) {
    struct Case {
        const char* line;
        const char* report;
    } cases[] = {
        {"jump FreeLobby", "t.parlo:7: unknown command \"jump\" (expected me, os, room"},
        {"wait 5x", "t.parlo:7: bad duration \"5x\": expected a number with ms, s, m or h"},
        {"wait", "t.parlo:7: missing argument: expected a duration"},
        {"seed -3", "t.parlo:7: bad number \"-3\": expected a seed number"},
        {"random 0.5 1", "t.parlo:7: bad random value \"1\": expected a number in [0, 1)"},
        {"random", "t.parlo:7: missing argument: expected values in [0, 1)"},
        {"select CustomBOT_A x", "t.parlo:7: bad number \"x\": expected a row number from 0"},
        {"select CustomBOT_A -1", "t.parlo:7: bad row -1: expected a row number from 0"},
        {"check EchoBOT x", "t.parlo:7: bad check box \"x\": expected its number from 0"},
        {"check Options -1", "t.parlo:7: bad check box \"-1\": expected its number from 0"},
        {"expect checked EchoBOT", "t.parlo:7: missing argument: expected the check box's number"},
        {"expect unchecked Options x",
         "t.parlo:7: bad check box \"x\": expected its number from 0"},
        {"expect checked EchoBOT 100", "t.parlo:7: bad check box \"100\""},
        {"expect checked EchoBOT 1 2", "t.parlo:7: unexpected argument \"2\""},
        {"expect checked", "t.parlo:7: missing argument: expected a bot name"},
        {"expect checked NoSuchBOT 0", "t.parlo:7: unknown bot \"NoSuchBOT\""},
        {"text0 Options 5", "t.parlo:7: unknown command \"text0\""},
        {"clear Options", "t.parlo:7: the Options window has no clear button"},
        {"say FreeLobby Bob", "t.parlo:7: missing argument: expected the text the player says"},
        {"say Lobby Bob hi",
         "t.parlo:7: unknown room kind \"Lobby\": expected CdRomLobby, "
         "FreeLobby, CdRomGameroom or FreeGameroom"},
        {"menu NoSuchBOT", "t.parlo:7: unknown bot \"NoSuchBOT\": expected one of GreetingBOT, "},
        {"menu CustomBOT", "t.parlo:7: unknown bot \"CustomBOT\""},
        {"add SexBOT",
         "t.parlo:7: add is a button of the custom bots: expected CustomBOT A or "
         "CustomBOT B"},
        {"press SexBOT now", "t.parlo:7: unexpected argument \"now\""},
        {"say FreeLobby \"Bob hi", "t.parlo:7: missing closing quote"},
        {"say FreeLobby Bob \"a\\qb\"", "t.parlo:7: unknown escape \\q"},
        {"say FreeLobby Bob \"hi\" there",
         "t.parlo:7: unexpected text after the quoted the text the player says"},
        {"me \"Bob\"x", "t.parlo:7: expected a blank after the closing quote"},
        {"expect", "t.parlo:7: missing argument: expected post, post~, message"},
        {"expect posted FreeLobby x",
         "t.parlo:7: unknown check \"posted\": expected post, post~, message, beep, nothing, "
         "running, stopped, checked, unchecked, file or log"},
        {"expect post~ FreeLobby (unclosed",
         "t.parlo:7: bad regular expression \"(unclosed\": missing )"},
        {"expect post~ FreeLobby (a)\\1",
         "t.parlo:7: bad regular expression \"(a)\\\\1\": invalid escape sequence \"\\\\1\""},
        {"expect post~ FreeLobby a(?=b)", "t.parlo:7: bad regular expression \"a(?=b)\""},
        {"expect post~ FreeLobby (?<!a)b", "t.parlo:7: bad regular expression \"(?<!a)b\""},
        {"expect file ../LIST.log x",
         "t.parlo:7: bad file name \"../LIST.log\": expected a bare "
         "name in the working directory"},
        {"os 5", "t.parlo:7: bad version \"5\": expected MAJOR.MINOR"},
        {"os 5.1 sp 2", "t.parlo:7: bad version \"2\": expected MAJOR.MINOR of the service pack"},
        {"os 5.1 suite 0x1FFFF", "t.parlo:7: bad suite mask \"0x1FFFF\""},
        {"os 5.1 product 256", "t.parlo:7: bad number \"256\": expected a product type"},
        {"os 5.1 colour blue", "t.parlo:7: unknown os field \"colour\""},
        {"notices maybe", "t.parlo:7: expected on or off, not \"maybe\""},
        {"front", "t.parlo:7: missing argument: expected a room kind or other"},
        {"faults", "t.parlo:7: missing argument: expected a fault rate from 0 to 1"},
        {"faults 1.5", "t.parlo:7: bad fault rate \"1.5\": expected a number from 0 to 1"},
        {"faults -0.1", "t.parlo:7: bad fault rate \"-0.1\""},
        {"faults 5%", "t.parlo:7: bad fault rate \"5%\""},
        {"faults 0.1 seeds 3", "t.parlo:7: unexpected argument \"seeds\": expected seed N"},
        {"faults 0.1 seed", "t.parlo:7: missing argument: expected a seed number"},
        {"faults 0.1 seed 2 now", "t.parlo:7: unexpected argument \"now\""},
    };
    // Each case is matched by prefix only. The report begins with file and line, then what was
    // wrong, and often what was expected.
    for (const Case& c : cases) {
        const std::string report = ErrorOf(c.line);
        EXPECT_TRUE(report.starts_with(c.report)) << c.line << "\n  gave: " << report;
    }
}

// A bad word is quoted shortened and escaped: no megabytes and no terminal controls echoed.
TEST(SimScript, ErrorsQuoteABadWordShortAndEscaped) {
    // The quoting limit is 80 characters. An 80-character word is shown whole, while an
    // 81-character word is cut to 80 with "..." after the closing quote. Control bytes and invalid
    // UTF-8 are shown as \xNN, and quotes, backslashes and control escapes are written back
    // escaped.
    const std::string eighty(80, 'w');
    struct Case {
        std::string line, report;
    } cases[] = {
        {"menu " + eighty, "t.parlo:7: unknown bot \"" + eighty + "\": expected"},
        {"menu " + eighty + "w", "t.parlo:7: unknown bot \"" + eighty + "\"...: expected"},
        {"wait " + std::string(5'000'000, '9') + "s",
         "t.parlo:7: bad duration \"" + std::string(80, '9') + "\"...: expected"},
        {"menu \x1B[2J\x07\x7F", "t.parlo:7: unknown bot \"\\x1B[2J\\x07\\x7F\""},
        {"menu \xFF\xC0\xAF\xC2\x9B", "t.parlo:7: unknown bot \"\\xFF\\xC0\\xAF\\xC2\\x9B\""},
        {"menu \"a\\\"b\\\\\\t\\r\\n\"", "t.parlo:7: unknown bot \"a\\\"b\\\\\\t\\r\\n\""},
        // Characters, not bytes, are counted; a character is never cut.
        {"menu " + [] {
             // 81 copies of a two-byte character. The report keeps 80 of them, 160 bytes, which
             // shows that the cut counts characters and never splits one.
             std::string e;
             for (int i = 0; i < 81; ++i) e += "\u00e9";
             return e;
         }(),
         "t.parlo:7: unknown bot \"" + [] {
             std::string e;
             for (int i = 0; i < 80; ++i) e += "\u00e9";
             return e;
         }() + "\"..."},
        {"say FreeLobby Bob \"\\\x1B\"", "t.parlo:7: unknown escape \\\\x1B"},
        {"say FreeLobby Bob \"\\\u00e9\"", "t.parlo:7: unknown escape \\\u00e9"},
        {"expect post~ FreeLobby (" + std::string(100'000, 'x'),
         "t.parlo:7: bad regular expression \"(" + std::string(79, 'x') + "\"...: missing )"},
    };
    for (const Case& c : cases) {
        // The regex case counts the same way: "(" plus 79 x gives the 80 characters kept.
        const std::string report = ErrorOf(c.line);
        EXPECT_TRUE(report.starts_with(c.report)) << c.report << "\n  gave: " << report;
        // Every report stays under 400 bytes, even for a 5,000,000-digit duration or a
        // 100,000-character pattern.
        EXPECT_LT(report.size(), 400u);
    }
}

TEST(SimScript, AWholeScriptReportsEveryBadLineAndSkipsCommentsAndBlanks) {
    const ParsedScript s = ParseScript(
        "\xEF\xBB\xBF# a comment\r\n"
        "\r\n"
        "   # an indented comment\n"
        "room FreeLobby\n"
        "wait 5 s\n"
        "start\n"
        "menu Nobody\n"
        "\"#\" is no comment",
        "s.parlo");
    // Parsing goes on past a bad line, so all three errors are collected.
    ASSERT_EQ(s.errors.size(), 3u);
    EXPECT_EQ(s.errors[0].line, 5);
    EXPECT_EQ(s.errors[1].line, 7);
    // The unknown-command report lists every command name, in the parser's order.
    EXPECT_EQ(s.errors[2].Format(),
              "s.parlo:8: unknown command \"#\" (expected me, os, room, "
              "leave, front, notices, say, enters, line, zm, dialog, start, "
              "menu, exit, option, check, text, textN, press, add, remove, "
              "clear, select, close, show, wait, seed, random, faults, expect or help)");
    // Only the two valid lines become commands, and each keeps its source line.
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 4);
    EXPECT_EQ(s.commands[1].op, Op::Start);
}

TEST(SimScript, FaultRateAndSeed) {
    // The rate goes into values[0]. The on flag tells whether "seed N" followed, and the seed
    // itself goes into number.
    const Command on = One("faults 0.05");
    EXPECT_EQ(on.op, Op::Faults);
    EXPECT_EQ(on.values, std::vector<double>{0.05});
    EXPECT_FALSE(on.on) << "no seed given";
    const Command seeded = One("faults 1 seed 42");
    EXPECT_EQ(seeded.values, std::vector<double>{1.0});
    EXPECT_TRUE(seeded.on);
    EXPECT_EQ(seeded.number, 42);
    // Both ends of the range are accepted: 0 here and 1 above.
    EXPECT_EQ(One("faults 0").values, std::vector<double>{0.0});
}

TEST(SimScript, FrontAndDialogKeywords) {
    // "other" is a keyword of front, and a room kind gives the FrontRoom op.
    EXPECT_EQ(One("front other").op, Op::FrontOther);
    EXPECT_EQ(One("front FreeLobby").op, Op::FrontRoom);
    EXPECT_EQ(One("dialog close").op, Op::DialogClose);
    // Bare "close" is the keyword, while a quoted "close" is a dialog title of that name.
    const Command titled = One("dialog \"close\"");
    EXPECT_EQ(titled.op, Op::Dialog);
    EXPECT_EQ(titled.name, "close");
    EXPECT_EQ(One("dialog \"Save As\"").name, "Save As");
}

}  // namespace
}  // namespace parlo::simtool
