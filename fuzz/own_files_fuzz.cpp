// The files a user writes by hand beside the list files: any bytes as Parlo.ini leave every
// control with a value its box accepts and the check-box pairs exclusive, and what is then
// written reads back without a note; any bytes as one of the own tables give rows of the
// table's shape.
#include <string>
#include <vector>

#include "content/own_tables.h"
#include "engine/program.h"
#include "fuzz_check.h"
#include "platform/sim/sim_world.h"
#include "ui/settings_file.h"

using namespace parlo;

namespace {

void CheckWindow(const SettingsWindow& w) {
    PARLO_REQUIRE(w.selected_option >= 0 && w.selected_option < 4, "a room option is chosen");
    if (w.HasCheckPair()) {
        PARLO_REQUIRE(w.checks[0].ticked != w.checks[1].ticked, "exactly one of a pair is ticked");
        if (w.text1) PARLO_REQUIRE(w.text1->enabled == w.checks[1].ticked, "Text1 follows the pair");
    }
    for (const auto* box : {&w.text1, &w.text2}) {
        if (!*box) continue;
        TextBox pasted = **box;
        SettingsWindow::Paste(pasted, (*box)->text);
        PARLO_REQUIRE(pasted.text == (*box)->text, "a text is one its box accepts as a paste");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);

    sim::SimWorld world;
    world.files.files[std::string(kSettingsFileName)] = std::string(bytes);
    Program program(world.platform());
    program.Start();
    program.MenuCommand(BotId::Joke);
    std::vector<WindowSection> windows;
    for (const auto& bot : program.Bots()) {
        CheckWindow(bot->Window());
        windows.push_back({bot->MenuCaption(), &bot->Window()});
    }
    const std::string written = FormatSettings(windows);
    PARLO_REQUIRE(ApplySettings(FileText(written, world.system), windows).empty(),
                  "what Parlo writes it reads back whole");

    for (OwnTable table : kAllOwnTables) {
        const OwnTableFile& file = FileOf(table);
        for (const auto& row : ParseOwnTable(bytes, table).rows) {
            PARLO_REQUIRE(static_cast<int>(row.size()) >= file.min_fields &&
                              static_cast<int>(row.size()) <= file.max_fields,
                          "a row has the table's fields");
            for (const std::string& field : row) {
                PARLO_REQUIRE(!field.empty() && field.size() <= file.max_characters,
                              "a field fits a chat line");
            }
        }
    }
    return 0;
}
