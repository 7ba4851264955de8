#include "platform/command_line.h"

namespace parlo {
namespace {

constexpr std::string_view kFolderOption = "--folder";
constexpr std::string_view kLogOption = "--log";
// The longest path the system's wide calls take, counted here in bytes of UTF-8: a bound
// against absurd input, not the exact limit.
constexpr std::size_t kLongestPath = 32767;

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

bool IsFullFolderPath(std::string_view path) {
    if (path.size() < 3 || path.size() > kLongestPath) return false;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (std::string_view("\"<>|*?").find(c) != std::string_view::npos) return false;
    }
    // A colon only after the drive letter: elsewhere it names a stream or a device.
    const std::size_t colon = path.find(':');
    if (colon != std::string_view::npos && (colon != 1 || path.find(':', 2) != path.npos))
        return false;
    if (IsLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) return true;
    // A network share: "\\server\share", never the system's device space "\\.\".
    if (!IsSeparator(path[0]) || !IsSeparator(path[1])) return false;
    const std::size_t server_end = path.find_first_of("\\/", 2);
    if (server_end == std::string_view::npos || server_end == 2) return false;
    const std::string_view server = path.substr(2, server_end - 2);
    return server != "." && server_end + 1 < path.size() && !IsSeparator(path[server_end + 1]);
}

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string_view option = arguments[i];
        std::string* value = option == kFolderOption ? &line.folder
                             : option == kLogOption  ? &line.log_path
                                                     : nullptr;
        if (!value || !value->empty() || i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            line.refusal = kUsage;
            return line;
        }
        *value = arguments[i + 1];
    }
    if (!line.folder.empty() && !IsFullFolderPath(line.folder)) {
        line.refusal = "Parlo was asked to work in \"" + line.folder +
                       "\", which is not the full path of a folder.\r\n" + std::string(kUsage);
    }
    return line;
}

std::string QuoteArgument(std::string_view argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal except before a quote, where each pair stands for one.
        if (c == '"') backslashes = 2 * backslashes + 1;
        quoted.append(backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

std::string LogonCommand(std::string_view program_path, std::string_view folder) {
    std::string command = QuoteArgument(program_path);
    command += ' ';
    command += kFolderOption;
    command += ' ';
    command += QuoteArgument(folder);
    return command;
}

}  // namespace parlo
