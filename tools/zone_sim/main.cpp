// zone-sim: a Zone client of real Win32 windows for testing Parlo on Windows (under Wine here).
// It plays scenario scripts in real time, or serves a test program line by line.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/win32_text.h"
#include "player.h"
#include "serve.h"

namespace parlo::zonesim {
namespace {

constexpr std::string_view kUsage =
    "usage: zone-sim [--in-process] [--dir DIR] SCRIPT...\n"
    "                            play scenario scripts in real time, each in a fresh world\n"
    "       zone-sim --serve     an empty world driven by WM_COPYDATA lines sent to the\n"
    "                            window of class ZoneSimControl\n"
    "       zone-sim --help\n"
    "`start` starts parlo.exe (beside zone-sim.exe) as a process of its own; with --in-process,\n"
    "Parlo's whole Windows program runs on a thread of zone-sim instead, where line reads work\n"
    "under Wine and `seed` and `random` reach its chance. Its folder is a fresh temporary one,\n"
    "or a copy of DIR.\n"
    "Exit status: 0 every check held, 1 a check failed, 2 a script error (nothing runs).\n";

int PlayScripts(const std::vector<std::string>& paths, const PlayOptions& options,
                std::ostream& out, std::ostream& err) {
    // Every script is checked before any runs, against what this world can perform.
    std::vector<simtool::ParsedScript> parsed;
    bool bad = false;
    for (const std::string& path : paths) {
        const std::optional<std::string> text = simtool::ReadScriptFile(path);
        if (!text) {
            err << path << ": cannot read the script\n";
            bad = true;
            continue;
        }
        parsed.push_back(simtool::ParseScript(*text, path));
        std::vector<simtool::ScriptError> errors = parsed.back().errors;
        for (simtool::ScriptError& e : Player::Refusals(parsed.back(), options.way))
            errors.push_back(std::move(e));
        std::stable_sort(errors.begin(), errors.end(),
                         [](const auto& a, const auto& b) { return a.line < b.line; });
        for (const simtool::ScriptError& e : errors) err << e.Format() << '\n';
        bad = bad || !errors.empty();
    }
    if (bad) return 2;

    MessagePump pump;
    int status = 0;
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        if (parsed.size() > 1) out << "# " << paths[i] << '\n' << std::flush;
        Player player(out, pump, options);
        if (!player.Ready()) {
            err << "zone-sim: the Zone client's windows cannot be made\n";
            return 2;
        }
        for (const simtool::Command& command : parsed[i].commands) {
            player.Execute(command);
            if (pump.Ended()) break;
        }
        if (!player.Failures().empty()) {
            for (const simtool::Failure& f : player.Failures()) err << f.report << '\n';
            err << paths[i] << ": " << player.Failures().size()
                << (player.Failures().size() == 1 ? " check failed\n" : " checks failed\n");
            status = std::max(status, 1);
        }
        if (pump.Ended()) break;
    }
    return status;
}

int Run(const std::vector<std::string>& args) {
    // The transcript is UTF-8 with bare line feeds, as parlo-sim writes it.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> scripts;
    bool serve = false;
    PlayOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--serve") {
            serve = true;
        } else if (a == "--in-process") {
            options.way = ParloWay::Thread;
        } else if (a == "--dir") {
            std::error_code ec;
            if (i + 1 >= args.size()) {
                std::cerr << "zone-sim: --dir needs a directory\n" << kUsage;
                return 2;
            }
            options.dir = std::filesystem::absolute(win32::Wide(args[++i]), ec);
            if (ec || !std::filesystem::is_directory(options.dir, ec)) {
                std::cerr << "zone-sim: " << args[i] << ": not a directory\n";
                return 2;
            }
        } else if (a.starts_with("-") && a != "-") {
            std::cerr << "zone-sim: unknown option " << a << '\n' << kUsage;
            return 2;
        } else {
            scripts.push_back(a);
        }
    }
    if (serve == !scripts.empty() ||
        (serve && (options.way != ParloWay::Process || !options.dir.empty()))) {
        std::cerr << kUsage;
        return 2;
    }
    if (serve) return Serve(std::cout, std::cerr);
    return PlayScripts(scripts, options, std::cout, std::cerr);
}

}  // namespace
}  // namespace parlo::zonesim

int main(int argc, char** argv) {
    return parlo::zonesim::Run(std::vector<std::string>(argv + 1, argv + argc));
}
