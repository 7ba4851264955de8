// The one rule every file Parlo reads follows: UTF-8 with or without its mark, UTF-16 with its
// mark in either byte order, otherwise the system's ANSI code page; and the same rule for each
// kind of file, with what Parlo saves back in UTF-8 after its mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_system_info.h"
#include "program_harness.h"
#include "text/file_text.h"
#include "text/utf8.h"

namespace parlo {
namespace {

using testing::ProgramHarness;

const std::string kMark = "\xEF\xBB\xBF";

std::string Utf16(std::string_view utf8, bool big_endian) {
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : Utf16FromUtf8(utf8)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? high : low;
        bytes += big_endian ? low : high;
    }
    return bytes;
}

// ASCII and the 64 basic Cyrillic letters, as code page 1251 has them.
std::string Cp1251(std::string_view utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = DecodeUtf8(utf8, i);
        i += c.length;
        bytes +=
            static_cast<char>(c.code_point < 0x80 ? c.code_point : c.code_point - 0x410 + 0xC0);
    }
    return bytes;
}

TEST(FileText, EachEncodingAWindowsEditorSavesIsRead) {
    struct Case {
        std::string bytes;
        unsigned code_page;
        std::string text;
    };
    const std::string ivan = "\u0418\u0432\u0430\u043D";
    const std::vector<Case> cases = {
        {"", 1252, ""},
        {kMark + ivan + "\r\n", 1252, ivan + "\r\n"},
        {"caf\u00E9\n", 1251, "caf\u00E9\n"},  // UTF-8 without its mark
        {"caf\xE9\r\n\x80", 1252, "caf\u00E9\r\n\u20AC"},
        {"caf\xE9\r\n\x80", 1251, "caf\u0439\r\n\u0402"},
        {Cp1251(ivan), 1251, ivan},
        {Utf16("Hi " + ivan + " \U0001F600\r\n", false), 1252, "Hi " + ivan + " \U0001F600\r\n"},
        {Utf16("Hi " + ivan + " \U0001F600\r\n", true), 1252, "Hi " + ivan + " \U0001F600\r\n"},
        {Utf16("ab", false) + "c", 1252, "ab\uFFFD"},  // half a unit at the end
        {std::string("\xFF\xFE"
                     "a\0\x00\xD8"
                     "b\0",
                     8),
         1252, "a\uFFFDb"},  // a lone surrogate
        {"\xFF\xFE", 1252, ""},
        // Marked, then edited in the code page: only the bytes that are not UTF-8 are taken
        // in it, each run of them on its own.
        {kMark + ivan + " \xE9 ok \xC8\xE2!", 1251, ivan + " \u0439 ok \u0418\u0432!"},
        {kMark + "caf\xE9 \u00E9", 1252, "caf\u00E9 \u00E9"},
    };
    for (const Case& c : cases) {
        sim::SimSystemInfo system;
        system.ansi_code_page = c.code_page;
        EXPECT_EQ(FileText(c.bytes, system), c.text) << c.code_page << " " << c.bytes;
    }
}

struct NoteRecorder final : ProgramObserver {
    std::vector<std::string> notes;
    void OnFileNote(std::string_view file, int line, std::string_view note) override {
        notes.push_back(FormatFileNote(file, line, note));
    }
};

// A list file, Parlo.ini and an own table, each saved the same way by a Russian user's editor,
// come back with their letters; what Parlo saves of them is UTF-8 after its mark.
TEST(FileText, EveryKindOfFileIsReadByTheSameRuleAndSavedBackInUtf8) {
    const std::string hello = "\u041F\u0440\u0438\u0432\u0435\u0442";  // Privet
    const std::string friend_ = "\u043C\u043E\u0439";                  // moy
    const std::string list = hello + ", " + friend_ + "\r\n" + friend_ + "\r\n";
    const std::string ini = "[CustomBOT A]\r\nText1=!" + friend_ + "\r\n";
    const std::string greetings = "# " + friend_ + "\r\n" + hello + "!|\r\n";
    struct Encoding {
        const char* name;
        std::string (*encode)(std::string_view);
    };
    const std::vector<Encoding> encodings = {
        {"UTF-16 LE", [](std::string_view t) { return Utf16(t, false); }},
        {"UTF-16 BE", [](std::string_view t) { return Utf16(t, true); }},
        {"code page 1251", [](std::string_view t) { return Cp1251(t); }},
        {"UTF-8 marked", [](std::string_view t) { return kMark + std::string(t); }},
        // Edited in the code page since: each U+0439 became its byte there.
        {"UTF-8 marked, one letter in 1251",
         [](std::string_view t) {
             std::string bytes = kMark + std::string(t);
             for (auto at = bytes.find("\u0439"); at != std::string::npos;
                  at = bytes.find("\u0439"))
                 bytes.replace(at, 2, "\xE9");
             return bytes;
         }},
        {"UTF-8", [](std::string_view t) { return std::string(t); }},
    };
    for (const Encoding& e : encodings) {
        ProgramHarness h;
        h.world.system.ansi_code_page = 1251;
        auto& files = h.world.files.files;
        files["LIST.log"] = e.encode(list);
        files["Parlo.ini"] = e.encode(ini);
        files["parlo-greetings.txt"] = e.encode(greetings);
        NoteRecorder notes;
        h.P().SetObserver(&notes);
        h.Start();
        // The user's rows stand just before the built-in last row.
        const auto& table = h.P().ContentTables().greetings;
        EXPECT_EQ(table[table.size() - 2], hello + "!") << e.name;
        h.Open(BotId::CustomA);
        const SettingsWindow& w = h.Window(BotId::CustomA);
        EXPECT_EQ(w.list1->rows, (std::vector<std::string>{hello + ", " + friend_, friend_}))
            << e.name;
        EXPECT_EQ(w.text1->text, "!" + friend_) << e.name;
        EXPECT_EQ(notes.notes, std::vector<std::string>{}) << e.name;

        h.Press(BotId::CustomA);
        ASSERT_TRUE(w.ShowsStop()) << e.name;
        EXPECT_EQ(files["LIST.log"], kMark + list) << e.name;
        h.P().Exit();
        EXPECT_TRUE(files["Parlo.ini"].starts_with(kMark)) << e.name;
        EXPECT_NE(files["Parlo.ini"].find("\r\nText1=!" + friend_ + "\r\n"), std::string::npos)
            << e.name;
        h.P().SetObserver(nullptr);
    }
}

}  // namespace
}  // namespace parlo
