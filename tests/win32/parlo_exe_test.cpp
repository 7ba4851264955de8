// parlo.exe as a user meets it, where a scenario cannot say it: a game played to a point by a
// player who knows the answer, text pasted into the boxes, the shell restarting, list files that
// are read-only or held open by another program. A zone-sim world on this thread drives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/win32/app_windows.h"
#include "content/tables.h"
#include "player.h"
#include "platform/win32/win32_text.h"
#include "text/ansi.h"

namespace parlo::zonesim {
namespace {

// A word of a script line: in double quotes, with the language's escapes (text in code page 1252).
std::string ScriptWord(std::string_view ansi) {
    std::string word = "\"";
    for (char c : AnsiToUtf8(ansi)) {
        if (c == '"' || c == '\\') word += '\\';
        word += c;
    }
    return word + "\"";
}

class ParloExe : public ::testing::Test {
  protected:
    ~ParloExe() override {
        EXPECT_TRUE(player_.Failures().empty()) << out_.str();
    }

    // Runs scenario lines; each must parse and every check in them hold.
    void Run(const std::string& script) {
        const simtool::ParsedScript parsed = simtool::ParseScript(script, "test");
        for (const simtool::ScriptError& e : parsed.errors) ADD_FAILURE() << e.Format();
        for (const simtool::Command& c : parsed.commands) player_.Execute(c);
    }

    std::string Transcript() const { return out_.str(); }

    // The last line the user posted into the room, of the form "*** TEXT ***" (code page 1252).
    std::string LastStarLine(std::string_view room) const {
        const std::string text = Transcript();
        const std::string prefix = std::string(room) + " Me> *** ";
        const std::size_t at = text.rfind(prefix);
        if (at == std::string::npos) return {};
        const std::size_t start = at + prefix.size();
        const std::size_t end = text.find(" ***\n", start);
        return end == std::string::npos ? std::string() : Utf8ToAnsi(text.substr(start, end - start));
    }

    HWND Control(BotId bot, int id) {
        HWND window = player_.Parlo().SettingsWindow(bot);
        return window ? GetDlgItem(window, id) : nullptr;
    }

    // Pastes text into a box as Ctrl+V does: from the clipboard, past the box's own typing rules.
    void Paste(HWND box, const std::wstring& text) {
        ASSERT_TRUE(box);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        ASSERT_TRUE(memory);
        std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        EXPECT_TRUE(player_.Parlo().Act(box, {{EM_SETSEL, 0, -1}, {WM_PASTE, 0, 0}}));
    }

    std::filesystem::path Folder() { return player_.Parlo().Folder(); }

    std::ostringstream out_;
    MessagePump pump_;
    Player player_{out_, pump_};
};

constexpr const char* kLoaded =
    "••• Parlo v1.0 : Loaded - free chat bots for the Zone - made by the Parlo team •••";

TEST_F(ParloExe, TriviaIsPlayedToAPointAndTheStandingsShowIt) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\nmenu TriviaBOT\noption TriviaBOT FreeLobby\npress TriviaBOT\n"
        "expect post FreeLobby ••• Parlo v1.0 - TriviaBOT: On - Commands: !top5 •••\n"
        "wait 2s\n");
    const std::string question = LastStarLine("FreeLobby");
    ASSERT_FALSE(question.empty()) << Transcript();

    // Bob knows every answer: he looks the question up in the table the bot asks from.
    Tables tables;
    FillTriviaFirstBlock(tables);
    AppendTriviaSecondBlock(tables);
    std::string answer;
    for (std::size_t i = 0; i < tables.trivia_questions.size(); ++i) {
        if (tables.trivia_questions[i] == question) answer = tables.trivia_answers[i];
    }
    ASSERT_FALSE(answer.empty()) << "not a question of the table: " << question;

    Run("expect post FreeLobby " + ScriptWord("*** " + question + " ***") + "\n"
        "say FreeLobby Ann surely not this\nwait 1s\nsay FreeLobby Bob " + ScriptWord(answer) +
        "\nexpect post FreeLobby *** CORRECT!!! 1 Point for Bob ***\n"
        "wait 2s\nsay FreeLobby Cal !top5\nwait 2s\n");
    EXPECT_NE(Transcript().find("Me> *** Top5: Bob - 1"), std::string::npos) << Transcript();
}

TEST_F(ParloExe, PastedTextKeepsTheBoxRules) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\nmenu JokeBOT\ncheck JokeBOT 1\n");
    HWND interval = Control(BotId::Joke, win32::kFirstTextId);
    // Ctrl+V puts letters into a digits-only box; the window keeps only what the model accepts.
    Paste(interval, L"9a8b7c6d5");
    const std::string kept = ParloDriver::TextOf(interval);
    EXPECT_LE(kept.size(), 4u) << kept;
    EXPECT_EQ(kept.find_first_not_of("0123456789"), std::string::npos) << kept;

    Run("menu EchoBOT\ncheck EchoBOT 1\n");
    HWND name = Control(BotId::Echo, win32::kFirstTextId);
    // A pasted block of lines keeps its first line only, and no more than the box holds.
    Paste(name, L"Alexandra\r\nsecond line");
    EXPECT_EQ(ParloDriver::TextOf(name), "Alexandra");
    Paste(name, std::wstring(600, L'x'));
    EXPECT_EQ(ParloDriver::TextOf(name), std::string(235, 'x'));
    Run("press EchoBOT\nexpect message Error \"Name is too long.\"\nexpect stopped EchoBOT\n");
}

TEST_F(ParloExe, TheIconComesBackWhenTheShellRestarts) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\n");
    // Wine never restarts its shell; the message a new taskbar sends every window is sent here.
    const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, taskbar_created, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    Run("wait 500ms\nmenu EchoBOT\nexpect stopped EchoBOT\n");
    EXPECT_NE(Transcript().find("[tray] icon added again after the shell restarted"),
              std::string::npos)
        << Transcript();
}

// A list file the program may not replace: START goes on with the list in the window, the user
// is told that the list was not saved, and the file is left exactly as it was.
TEST_F(ParloExe, AReadOnlyOrLockedListFileIsLeftWhole) {
    const std::string unsaved =
        "expect message Error: \"The list could not be saved to LIST.log.\\r\\nIt stays in the "
        "window for this run.\"\n";
    Run(std::string("os 4.10 platform 1\nroom CdRomLobby\nstart\nexpect post CdRomLobby ") +
        kLoaded + "\n");
    const std::filesystem::path list = Folder() / "LIST.log";
    {
        std::ofstream out(list, std::ios::binary);
        out << "Old answer\r\n";
    }
    ASSERT_TRUE(SetFileAttributesW(list.c_str(), FILE_ATTRIBUTE_READONLY));
    Run("menu CustomBOT_A\ntext2 CustomBOT_A A new answer\nadd CustomBOT_A\ntext CustomBOT_A !hi\n"
        "press CustomBOT_A\n" + unsaved + "wait 1s\n");
    SetFileAttributesW(list.c_str(), FILE_ATTRIBUTE_NORMAL);
    const auto content = [&] {
        std::ifstream in(list, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(content(), "Old answer\r\n");

    // Held open by another program without sharing.
    Run("menu CustomBOT_A\npress CustomBOT_A\nwait 1s\nmenu CustomBOT_B\n");
    HANDLE held = CreateFileW(list.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Run("menu CustomBOT_A\ntext2 CustomBOT_A Another answer\nadd CustomBOT_A\n"
        "press CustomBOT_A\n" + unsaved + "wait 1s\n");
    CloseHandle(held);
    EXPECT_EQ(content(), "Old answer\r\n");
    Run("say CdRomLobby Bob !hi\nwait 1s\n");
    EXPECT_TRUE(player_.Parlo().Running()) << Transcript();
}

}  // namespace
}  // namespace parlo::zonesim
