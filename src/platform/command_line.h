// parlo.exe's command line: "parlo.exe [--folder FOLDER] [--log FILE]". The Run value that
// starts Parlo at logon names the folder it works in, since a program started at logon starts
// in the system's folder, where none of its files are.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace parlo {

inline constexpr std::string_view kUsage = "Usage: parlo.exe [--folder FOLDER] [--log FILE]";

struct CommandLine {
    std::string folder;    // the folder to work in; empty: the one it was started in
    std::string log_path;  // empty: no log
    std::string refusal;   // why the arguments are not taken; empty when they are
};

// The arguments after the program's name (UTF-8), each option at most once. The folder is
// outside input: only a full path of a folder is taken (a drive letter or a network share),
// nothing that could be read as anything else.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

// Whether `path` has the form of a folder's full path on Windows: "D:\..." or "\\server\share...",
// with no character a path cannot hold and no device or stream name.
bool IsFullFolderPath(std::string_view path);

// One argument in double quotes, as the system splits a command line back into arguments:
// backslashes before a quote, or before the closing one, are doubled.
std::string QuoteArgument(std::string_view argument);

// The command the Run value holds: the program, and the folder it is to work in.
std::string LogonCommand(std::string_view program_path, std::string_view folder);

}  // namespace parlo
