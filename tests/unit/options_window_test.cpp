// The Options window: reached from the tray menu, refusing numbers out of range as the bots'
// windows refuse theirs, applying at once, remembered in Parlo.ini's [Options], the ignore list
// in parlo-ignore.txt and the Run value that starts Parlo at logon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_harness.h"
#include "ui/options_file.h"
#include "ui/settings_file.h"

namespace parlo {
namespace {

using testing::ProgramHarness;

struct NoteRecorder final : ProgramObserver {
    std::vector<std::string> notes;
    void OnFileNote(std::string_view file, int line, std::string_view note) override {
        notes.push_back(FormatFileNote(file, line, note));
    }
};

// Indices into OptionsWindow::texts for the text boxes the tests type into.
constexpr int kBurst = 0, kSeconds = 1, kCooldown = 2, kName = 3;  // text boxes

// A file's contents in the simulated file store, or an empty string when it was never written.
std::string FileOf(ProgramHarness& h, std::string_view name) {
    const auto it = h.world.files.files.find(std::string(name));
    return it == h.world.files.files.end() ? "" : it->second;
}

TEST(OptionsWindow, TheTrayMenuOffersItBetweenTheSeparatorAndExit) {
    ProgramHarness h;
    const std::vector<MenuItem>& menu = h.P().Main().menu;
    // The Options item must sit between the final separator and Exit, so the last three entries
    // are checked from the end.
    ASSERT_GE(menu.size(), 3u);
    EXPECT_TRUE(menu[menu.size() - 3].separator);
    EXPECT_EQ(menu[menu.size() - 2].caption, "Options...");
    EXPECT_TRUE(menu[menu.size() - 2].opens_options);
    EXPECT_EQ(menu.back().caption, "Exit");
}

TEST(OptionsWindow, ShowsTheDefaultsAndDisablesPacingsNumbersWhilePacingIsOff) {
    ProgramHarness h;
    h.Start();
    h.P().OpenOptions();
    // A reference to the live model, so it shows the effect of the click below.
    const OptionsWindow& w = h.P().OptionsWindowModel();
    ASSERT_TRUE(w.visible);
    EXPECT_TRUE(w.checks[OptionsWindow::kPacingBox].ticked);
    EXPECT_FALSE(w.checks[OptionsWindow::kStartAtLogonBox].ticked);
    EXPECT_EQ(w.texts[kBurst].text, "5");
    EXPECT_EQ(w.texts[kSeconds].text, "2");
    EXPECT_EQ(w.texts[kCooldown].text, "0");
    EXPECT_TRUE(w.texts[kBurst].enabled);
    // Unticking pacing disables its two numbers at once, before OK, while the cooldown stays
    // editable.
    h.P().ClickOptionsCheck(OptionsWindow::kPacingBox);
    EXPECT_FALSE(w.texts[kBurst].enabled);
    EXPECT_FALSE(w.texts[kSeconds].enabled);
    EXPECT_TRUE(w.texts[kCooldown].enabled);
}

TEST(OptionsWindow, NumbersOutOfRangeAreRefusedAndNothingChanges) {
    struct Case {
        int box;
        std::string typed;
        std::string message;
    };
    // Limits: lines at once 1 to 20, seconds 1 to 60, cooldown 0 to 3600; an empty box counts as
    // out of range.
    const std::vector<Case> cases = {
        {kBurst, "0", "Lines at once must be a number from 1 to 20."},
        {kBurst, "21", "Lines at once must be a number from 1 to 20."},
        {kBurst, "", "Lines at once must be a number from 1 to 20."},
        {kSeconds, "0", "Seconds between lines must be a number from 1 to 60."},
        {kSeconds, "61", "Seconds between lines must be a number from 1 to 60."},
        {kCooldown, "3601", "The cooldown must be a number from 0 to 3600."},
    };
    for (const Case& c : cases) {
        // A fresh harness per case, so one refused entry cannot affect the next.
        ProgramHarness h;
        h.Start();
        h.P().OpenOptions();
        h.P().TypeOptionsText(c.box, c.typed);
        h.P().PressOptionsOk();
        ASSERT_EQ(h.world.shell.messages.size(), 1u) << c.typed;
        EXPECT_EQ(h.world.shell.messages[0].title, "Error:");
        EXPECT_EQ(h.world.shell.messages[0].text, c.message);
        EXPECT_TRUE(h.P().OptionsWindowModel().visible) << "the window stays open for correction";
        EXPECT_EQ(h.P().Choices().pacing_burst, 5);
        EXPECT_EQ(h.P().Choices().cooldown_seconds, 0);
        // Parlo.ini was never written, since a refused OK saves nothing.
        EXPECT_EQ(FileOf(h, kSettingsFileName), "");
    }
}

TEST(OptionsWindow, OkAppliesAtOnceAndANewRunShowsWhatWasSaved) {
    ProgramHarness first;
    first.Start();
    first.P().OpenOptions();
    first.P().TypeOptionsText(kBurst, "12");
    first.P().TypeOptionsText(kSeconds, "60");
    first.P().TypeOptionsText(kCooldown, "3600");
    // Clicking the ticked pacing box turns pacing off, saved below as Pacing=0.
    first.P().ClickOptionsCheck(OptionsWindow::kPacingBox);
    first.P().PressOptionsOk();
    EXPECT_TRUE(first.world.shell.messages.empty());
    EXPECT_FALSE(first.P().OptionsWindowModel().visible);
    const Options& applied = first.P().Choices();
    EXPECT_FALSE(applied.pacing);
    EXPECT_EQ(applied.pacing_burst, 12);
    EXPECT_EQ(applied.pacing_seconds, 60);
    EXPECT_EQ(applied.cooldown_seconds, 3600);
    const std::string saved = FileOf(first, kSettingsFileName);
    // Searched with CRLF on both sides so each key matches only as a whole line.
    EXPECT_NE(saved.find("\r\n[Options]\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nPacing=0\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nPacingBurst=12\r\n"), std::string::npos) << saved;
    // The windows were written too: the file keeps them as before.
    EXPECT_NE(saved.find("[JokeBOT]"), std::string::npos) << saved;

    ProgramHarness second;
    // The second harness starts on the first one's files, so it reads what OK saved.
    second.world.files.files = first.world.files.files;
    second.Start();
    EXPECT_FALSE(second.P().Choices().pacing);
    EXPECT_EQ(second.P().Choices().cooldown_seconds, 3600);
    second.P().OpenOptions();
    EXPECT_EQ(second.P().OptionsWindowModel().texts[kBurst].text, "12");
    EXPECT_FALSE(second.P().OptionsWindowModel().checks[OptionsWindow::kPacingBox].ticked);
}

// Letting several bots run at once: off by default, shown as it applies, applied by OK and
// kept in Parlo.ini for the next run.
TEST(OptionsWindow, TheSeveralBotsBoxShowsWhatAppliesAndOkAppliesIt) {
    ProgramHarness first;
    first.Start();
    first.P().OpenOptions();
    const OptionsWindow& w = first.P().OptionsWindowModel();
    // Guards the index before the caption and tick are read.
    ASSERT_GT(w.checks.size(), OptionsWindow::kSeveralBotsBox);
    EXPECT_EQ(w.checks[OptionsWindow::kSeveralBotsBox].caption, "Let several bots run at once");
    EXPECT_FALSE(w.IsTicked(OptionsWindow::kSeveralBotsBox));
    first.P().ClickOptionsCheck(OptionsWindow::kSeveralBotsBox);
    EXPECT_FALSE(first.P().Choices().several_bots) << "nothing applies before OK";
    first.P().PressOptionsOk();
    EXPECT_TRUE(first.world.shell.messages.empty());
    EXPECT_TRUE(first.P().Choices().several_bots);
    // The other choices keep what they were.
    EXPECT_TRUE(first.P().Choices().pacing);
    EXPECT_FALSE(first.P().Choices().hints);
    const std::string saved = FileOf(first, kSettingsFileName);
    EXPECT_NE(saved.find("\r\nSeveralBots=1\r\n"), std::string::npos) << saved;

    ProgramHarness second;
    second.world.files.files = first.world.files.files;
    second.Start();
    EXPECT_TRUE(second.P().Choices().several_bots);
    second.P().OpenOptions();
    EXPECT_TRUE(second.P().OptionsWindowModel().IsTicked(OptionsWindow::kSeveralBotsBox));
    // Unticked and applied, it is off again, in the run and in the file.
    second.P().ClickOptionsCheck(OptionsWindow::kSeveralBotsBox);
    second.P().PressOptionsOk();
    EXPECT_FALSE(second.P().Choices().several_bots);
    EXPECT_NE(FileOf(second, kSettingsFileName).find("\r\nSeveralBots=0\r\n"),
              std::string::npos);
    // Reading the written file back gives the same choice.
    EXPECT_FALSE(ReadOptions(FileOf(second, kSettingsFileName)).options.several_bots);
}

TEST(OptionsWindow, TheCloseBoxDropsWhatWasNotApplied) {
    ProgramHarness h;
    h.Start();
    h.P().OpenOptions();
    h.P().TypeOptionsText(kCooldown, "30");
    // Closing drops the typed 30; reopening shows the applied 0 again.
    h.P().CloseOptions();
    EXPECT_EQ(h.P().Choices().cooldown_seconds, 0);
    h.P().OpenOptions();
    EXPECT_EQ(h.P().OptionsWindowModel().texts[kCooldown].text, "0");
}

TEST(OptionsFile, HandEditedValuesOutOfRangeFallBackToTheDefaultWithANote) {
    ProgramHarness h;
    NoteRecorder log;
    h.P().SetObserver(&log);
    h.world.files.files[std::string(kSettingsFileName)] =
        "[JokeBOT]\r\nText1=45\r\n"
        "[options]\r\n"
        "Pacing=yes\r\n"
        "PacingBurst=0\r\n"
        "PacingSeconds=-1\r\n"
        "Cooldown=1000000000000\r\n"
        "Cooldown=5\r\n"
        "Colour=red\r\n";
    h.Start();
    EXPECT_EQ(h.P().Choices().pacing, Options{}.pacing);
    EXPECT_EQ(h.P().Choices().pacing_burst, 5);
    EXPECT_EQ(h.P().Choices().pacing_seconds, 2);
    EXPECT_EQ(h.P().Choices().cooldown_seconds, 0);
    const std::vector<std::string> expected = {
        "Parlo.ini line 4: [Options] Pacing must be 1 (on) or 0 (off): it keeps its default 1",
        "Parlo.ini line 5: [Options] PacingBurst must be a number from 1 to 20: it keeps its "
        "default 5",
        "Parlo.ini line 6: [Options] PacingSeconds must be a number from 1 to 60: it keeps its "
        "default 2",
        "Parlo.ini line 7: [Options] Cooldown must be a number from 0 to 3600: it keeps its "
        "default 0",
        "Parlo.ini line 8: [Options] Cooldown was given on line 7: this one is skipped",
        "Parlo.ini line 9: [Options] Colour: there is no such option, line skipped",
    };
    EXPECT_EQ(log.notes, expected);
    // The windows' reading of the file passes over the section without a word.
    log.notes.clear();
    h.Open(BotId::Joke);
    EXPECT_EQ(log.notes, std::vector<std::string>{});
    EXPECT_EQ(h.Window(BotId::Joke).text1->text, "45");
    // The recorder is a local declared after h and destroyed before it, so it is unset first.
    h.P().SetObserver(nullptr);
}

TEST(OptionsFile, SeveralBotsIsReadAsEveryChoiceIs) {
    struct Case {
        std::string line;
        bool several_bots;
        std::string note;  // empty: none
    };
    const std::vector<Case> cases = {
        {"SeveralBots=1", true, ""},
        {"SeveralBots=0", false, ""},
        {"  severalbots =  1  ", true, ""},
        {"SeveralBots=yes", false,
         "[Options] SeveralBots must be 1 (on) or 0 (off): it keeps its default 0"},
        {"SeveralBots=2", false,
         "[Options] SeveralBots must be 1 (on) or 0 (off): it keeps its default 0"},
        {"SeveralBots=", false,
         "[Options] SeveralBots must be 1 (on) or 0 (off): it keeps its default 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const OptionsReading reading = ReadOptions("[Options]\r\n" + c.line + "\r\n");
        EXPECT_EQ(reading.options.several_bots, c.several_bots);
        std::vector<std::string> notes;
        for (const FileNote& note : reading.notes)
            notes.push_back(FormatFileNote(kSettingsFileName, note.line, note.text));
        std::vector<std::string> expected;
        if (!c.note.empty()) expected.push_back("Parlo.ini line 2: " + c.note);
        EXPECT_EQ(notes, expected);
    }
    EXPECT_FALSE(ReadOptions("").options.several_bots) << "off by default";
    // Written as it is, and read back so.
    for (const bool on : {false, true}) {
        Options options;
        options.several_bots = on;
        // FormatOptions output read back yields the same value and no notes.
        const std::string written = FormatOptions(options);
        EXPECT_NE(written.find(on ? "\r\nSeveralBots=1\r\n" : "\r\nSeveralBots=0\r\n"),
                  std::string::npos)
            << written;
        const OptionsReading back = ReadOptions(written);
        EXPECT_EQ(back.options.several_bots, on);
        EXPECT_TRUE(back.notes.empty());
    }
}

TEST(OptionsFile, TheSectionIsKeptWheneverParloRewritesTheFile) {
    ProgramHarness h;
    h.world.files.files[std::string(kSettingsFileName)] = "[Options]\r\nPacing=0\r\nCooldown=7\r\n";
    h.Start();
    h.OpenRoom(RoomKind::CdRomLobby);
    h.PressFromMenu(BotId::Sex);  // a START rewrites the file
    const std::string saved = FileOf(h, kSettingsFileName);
    EXPECT_NE(saved.find("[SexBOT]"), std::string::npos) << saved;
    // The rewritten file still holds the hand-written section, read with no notes.
    const OptionsReading kept = ReadOptions(saved);
    EXPECT_TRUE(kept.has_section);
    EXPECT_FALSE(kept.options.pacing);
    EXPECT_EQ(kept.options.cooldown_seconds, 7);
    EXPECT_TRUE(kept.notes.empty());
}

TEST(OptionsWindow, StartAtLogonWritesAndRemovesTheRunValue) {
    ProgramHarness h;
    h.Start();
    // Started at logon, it works in the folder it works in now: the value says which.
    const std::string command =
        "\"C:\\Program Files\\Parlo\\parlo.exe\" --folder \"C:\\Users\\Zoë\\My Parlo\"";
    // A value left by a copy of Parlo elsewhere, or for another folder, or by a version that
    // named no folder, is not this one's: shown unticked, replaced.
    for (const char* other : {"\"D:\\Old\\parlo.exe\"", "\"C:\\Program Files\\Parlo\\parlo.exe\"",
                              "\"C:\\Program Files\\Parlo\\parlo.exe\" --folder \"D:\\Parlo\""}) {
        // Each is shown unticked although a Run value exists, because it is not this program's
        // command for this folder.
        h.world.shell.run_value = other;
        h.P().OpenOptions();
        EXPECT_FALSE(h.P().OptionsWindowModel().IsTicked(OptionsWindow::kStartAtLogonBox)) << other;
        h.P().CloseOptions();
    }
    h.P().OpenOptions();
    h.P().ClickOptionsCheck(OptionsWindow::kStartAtLogonBox);
    h.P().PressOptionsOk();
    // Ticking and OK replaced the stale value with this program's own command.
    EXPECT_EQ(h.world.shell.run_value, command);

    h.P().OpenOptions();
    EXPECT_TRUE(h.P().OptionsWindowModel().IsTicked(OptionsWindow::kStartAtLogonBox));
    h.P().ClickOptionsCheck(OptionsWindow::kStartAtLogonBox);
    h.P().PressOptionsOk();
    // Unticking and OK removes the value altogether rather than leaving it empty.
    EXPECT_FALSE(h.world.shell.run_value.has_value());

    // A system that refuses: the user is told, and the window shows the value as it is.
    h.world.shell.run_key_refuses = true;
    h.P().OpenOptions();
    h.P().ClickOptionsCheck(OptionsWindow::kStartAtLogonBox);
    h.P().PressOptionsOk();
    ASSERT_EQ(h.world.shell.messages.size(), 1u);
    EXPECT_EQ(h.world.shell.messages[0].text, "Parlo could not be set to start when you log on.");
    h.P().OpenOptions();
    EXPECT_FALSE(h.P().OptionsWindowModel().IsTicked(OptionsWindow::kStartAtLogonBox));
}

TEST(OptionsWindow, TheIgnoreListIsEditedAsTheCustomBotsListsAndKeptInItsFile) {
    ProgramHarness first;
    first.Start();
    first.P().OpenOptions();
    // Traced: Bob is added; Zoë~K is added with ~ turned into a space; bob, equal to Bob apart
    // from case, is dropped without a message; three spaces give the one "too short" message.
    for (const char* name : {"Bob", "Zoë~K", "bob", "   "}) {
        first.P().TypeOptionsText(kName, name);
        first.P().PressOptionsButton(OptionsWindow::kAddButton);
    }
    ASSERT_EQ(first.world.shell.messages.size(), 1u);
    EXPECT_EQ(first.world.shell.messages[0].text, "Player Name is too short.");
    EXPECT_EQ(first.P().OptionsWindowModel().ignored.rows,
              (std::vector<std::string>{"Bob", "Zoë K"}));
    first.P().TypeOptionsText(kName, "Eve");
    first.P().PressOptionsButton(OptionsWindow::kAddButton);
    // Row 0 is Bob, so removing it leaves Zoë K and Eve, in the order they were added.
    first.P().SelectOptionsRow(0);
    first.P().PressOptionsButton(OptionsWindow::kRemoveButton);
    EXPECT_TRUE(first.P().IgnoredPlayers().empty()) << "nothing applies before OK";
    first.P().PressOptionsOk();
    EXPECT_EQ(first.P().IgnoredPlayers(), (std::vector<std::string>{"Zoë K", "Eve"}));
    // parlo-ignore.txt is written as UTF-8 with a byte-order mark and CRLF after each name.
    EXPECT_EQ(FileOf(first, "parlo-ignore.txt"), "\xEF\xBB\xBFZo\xC3\xAB K\r\nEve\r\n");

    ProgramHarness second;
    second.world.files.files = first.world.files.files;
    second.Start();
    EXPECT_EQ(second.P().IgnoredPlayers(), (std::vector<std::string>{"Zoë K", "Eve"}));
}

// OK tells when a choice could not be kept in its file, in one box: a line for each file, then
// that the choices hold for this run (they do: the program uses them at once).
TEST(OptionsWindow, OkTellsWhichFilesCouldNotBeSaved) {
    struct Case {
        const char* name;
        bool fail_writes;
        bool ini_unreadable;
        bool ignore_unreadable;
        bool add_a_name;
        std::string message;  // empty: no box
    };
    // The cooldown is typed in every case, so Parlo.ini is always due to be saved; the ignore list
    // is saved only when a name was added, so its write failure or unreadable file is reported
    // only then.
    const std::vector<Case> cases = {
        {"all saved", false, false, false, true, ""},
        {"writes fail", true, false, false, false,
         "The choices could not be saved to Parlo.ini.\r\nThe choices apply for this run."},
        {"writes fail, list changed", true, false, false, true,
         "The choices could not be saved to Parlo.ini.\r\n"
         "The ignore list could not be saved to parlo-ignore.txt.\r\n"
         "The choices apply for this run."},
        {"unreadable Parlo.ini", false, true, false, false,
         "Parlo.ini could not be read, so it is not saved over.\r\n"
         "The choices apply for this run."},
        {"unreadable list", false, false, true, true,
         "parlo-ignore.txt could not be read, so it is not saved over.\r\n"
         "The choices apply for this run."},
        {"unreadable list, unchanged", false, false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness h;
        h.world.files.files[std::string(kSettingsFileName)] = "[Options]\r\nCooldown=7\r\n";
        h.world.files.files["parlo-ignore.txt"] = "Mallory\r\n";
        // Marked unreadable before Start, since the program reads both files when it starts.
        if (c.ini_unreadable) h.world.files.unreadable.insert(std::string(kSettingsFileName));
        if (c.ignore_unreadable) h.world.files.unreadable.insert("parlo-ignore.txt");
        h.Start();
        // Writes fail only after Start, so start-up reading is untouched.
        h.world.files.fail_writes = c.fail_writes;
        h.P().OpenOptions();
        h.P().TypeOptionsText(kCooldown, "30");
        if (c.add_a_name) {
            h.P().TypeOptionsText(kName, "Eve");
            h.P().PressOptionsButton(OptionsWindow::kAddButton);
        }
        h.P().PressOptionsOk();
        // No message means no box at all; otherwise exactly one box holds every line.
        std::vector<sim::SimShell::Message> expected;
        if (!c.message.empty()) expected.push_back({"Error:", c.message});
        EXPECT_EQ(h.world.shell.messages, expected);
        // The choice applies for this run whatever happened to the files.
        EXPECT_EQ(h.P().Choices().cooldown_seconds, 30);
        EXPECT_FALSE(h.P().OptionsWindowModel().visible);
    }
}

// A Parlo.ini there but unreadable at start (held open by another program) is left as it is for
// the whole run, whatever would write it: OK, a START, Exit. The next run finds [Options] whole.
TEST(OptionsFile, AParloIniThatCouldNotBeReadIsNeverWrittenOverInThatRun) {
    const std::string ini = "[JokeBOT]\r\nText1=45\r\n\r\n[Options]\r\nPacing=0\r\nCooldown=7\r\n";
    ProgramHarness h;
    NoteRecorder log;
    h.P().SetObserver(&log);
    h.world.files.files[std::string(kSettingsFileName)] = ini;
    // Unreadable at start, so the defaults apply for the whole run.
    h.world.files.unreadable.insert(std::string(kSettingsFileName));
    h.OpenRoom(RoomKind::CdRomLobby);
    h.Start();
    EXPECT_EQ(h.P().Choices().cooldown_seconds, 0) << "the defaults apply for this run";
    // The file can be read again (the other program let go): still not this run's to write.
    h.world.files.unreadable.clear();
    h.P().OpenOptions();
    h.P().TypeOptionsText(kCooldown, "30");
    h.P().PressOptionsOk();
    EXPECT_EQ(h.P().Choices().cooldown_seconds, 30);
    h.PressFromMenu(BotId::Sex);
    h.P().Exit();
    // After OK, a START and Exit, the file still holds exactly what it held.
    EXPECT_EQ(FileOf(h, kSettingsFileName), ini);
    // One note for the whole run, however many writes were passed over.
    EXPECT_EQ(log.notes, std::vector<std::string>{
                             "Parlo.ini: cannot be read: it is left as it is, and the settings of "
                             "this run are not remembered"});
    h.P().SetObserver(nullptr);

    ProgramHarness next;
    next.world.files.files = h.world.files.files;
    next.Start();
    EXPECT_FALSE(next.P().Choices().pacing);
    EXPECT_EQ(next.P().Choices().cooldown_seconds, 7);
    next.P().OpenOptions();
    // OK in a run that read the file does write it, and the section is still there.
    next.P().PressOptionsOk();
    EXPECT_TRUE(ReadOptions(FileOf(next, kSettingsFileName)).has_section);
}

}  // namespace
}  // namespace parlo
