/*
 * Parses parlo-sim's arguments and either runs the named scripts or executes commands read from
 * standard input line by line. Named scripts are all read and parsed first; an unreadable file or
 * any parse error prints every problem and returns 2 before a single command runs. Each script
 * then runs in its own Runner, its failed checks are reported on err, and the status becomes 1 if
 * any check in any script failed. Without scripts, the interactive loop parses and executes one
 * line at a time.
 */
#include "cli.h"

#include <filesystem>
#include <optional>

#include "runner.h"
#include "script.h"

namespace parlo::simtool {
namespace {

constexpr std::string_view kUsage =
    "usage: parlo-sim [--dir DIR] SCRIPT...   run scripts, each in a fresh world\n"
    "       parlo-sim [--dir DIR]             read commands from standard input\n"
    "       parlo-sim --help\n"
    "Exit status: 0 every check held, 1 a check failed, 2 a script error.\n"
    "List files live in a fresh temporary directory per script, or in DIR.\n";

// A line with a parse error is reported and skipped without stopping the loop, so the result here
// is 0 or 1, never 2. number counts every line read, including bad ones, so reported positions
// match the input.
int Interactive(std::istream& in, bool terminal, std::ostream& out, std::ostream& err,
                const std::optional<std::filesystem::path>& dir) {
    Runner runner(out, dir);
    if (terminal) out << "parlo-sim: type help for the commands; end with Ctrl-D\n";
    std::string line;
    int number = 0;
    for (;;) {
        if (terminal) out << "parlo> " << std::flush;
        if (!std::getline(in, line)) break;
        ++number;
        std::optional<ScriptError> error;
        // A line may yield neither a command nor an error; it is passed over.
        const std::optional<Command> command = ParseLine(line, "stdin", number, error);
        if (error) {
            err << error->Format() << '\n';
            continue;
        }
        if (command) runner.Execute(*command);
        // Flushed after each line so that a terminal user sees the output before the next prompt.
        out.flush();
    }
    if (terminal) out << '\n';
    return runner.Failures().empty() ? 0 : 1;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, bool in_is_terminal,
           std::ostream& out, std::ostream& err) {
    std::vector<std::string> scripts;
    std::optional<std::filesystem::path> dir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Arguments are taken in order, so an earlier bad option or --dir returns 2 before --help
        // is seen.
        if (a == "--help" || a == "-h") {
            out << kUsage << '\n' << HelpText();
            return 0;
        }
        if (a == "--dir") {
            if (i + 1 >= args.size()) {
                err << "parlo-sim: --dir needs a directory\n" << kUsage;
                return 2;
            }
            // The directory is checked at once; a later --dir replaces an earlier one.
            dir = args[++i];
            std::error_code ec;
            if (!std::filesystem::is_directory(*dir, ec)) {
                err << "parlo-sim: " << dir->string() << ": not a directory\n";
                return 2;
            }
        } else if (a.starts_with("-") && a != "-") {
            err << "parlo-sim: unknown option " << QuoteWord(a) << "\n" << kUsage;
            return 2;
        } else {
            scripts.push_back(a);
        }
    }
    if (scripts.empty()) return Interactive(in, in_is_terminal, out, err, dir);

    // Every script is checked before any runs.
    std::vector<ParsedScript> parsed;
    bool bad = false;
    for (const std::string& path : scripts) {
        const std::optional<std::string> text = ReadScriptFile(path);
        if (!text) {
            err << path << ": cannot read the script\n";
            bad = true;
            continue;
        }
        parsed.push_back(ParseScript(*text, path));
        for (const ScriptError& e : parsed.back().errors) err << e.Format() << '\n';
        bad = bad || !parsed.back().errors.empty();
    }
    if (bad) return 2;

    int status = 0;
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        // The header is printed only when several scripts share the output.
        if (parsed.size() > 1) out << "# " << scripts[i] << '\n';
        // A fresh Runner per script keeps one script's state out of the next; only dir is shared.
        Runner runner(out, dir);
        for (const Command& command : parsed[i].commands) runner.Execute(command);
        out.flush();
        if (!runner.Failures().empty()) {
            for (const Failure& f : runner.Failures()) err << f.report << '\n';
            err << scripts[i] << ": " << runner.Failures().size()
                << (runner.Failures().size() == 1 ? " check failed\n" : " checks failed\n");
            // A failed script does not stop the rest; they still run and the status stays 1.
            status = 1;
        }
    }
    return status;
}

}  // namespace parlo::simtool
