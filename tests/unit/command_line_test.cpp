// parlo.exe's command line: the Run value that carries the working folder, quoted so that the
// system splits it back into the same path, and the folder taken only as a full path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"

namespace parlo {
namespace {

TEST(CommandLine, AnArgumentIsQuotedSoThatTheSystemSplitsItBackWhole) {
    struct Case {
        std::string argument;
        std::string quoted;
    };
    const std::vector<Case> cases = {
        {"C:\\Users\\Zoë\\My Parlo", "\"C:\\Users\\Zoë\\My Parlo\""},
        // A closing quote after backslashes would be taken as a quote of the path.
        {"C:\\", "\"C:\\\\\""},
        {"\\\\server\\share\\", "\"\\\\server\\share\\\\\""},
        {"a\\\\b", "\"a\\\\b\""},  // backslashes inside stay as they are
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteArgument(c.argument), c.quoted) << c.argument;
    EXPECT_EQ(LogonCommand("C:\\Program Files\\Parlo\\parlo.exe", "D:\\Ο φάκελος\\"),
              "\"C:\\Program Files\\Parlo\\parlo.exe\" --folder \"D:\\Ο φάκελος\\\\\"");
}

TEST(CommandLine, OnlyAFullPathIsTakenAsTheFolder) {
    for (const char* path : {"C:\\", "c:/Parlo", "D:\\Мои файлы\\Parlo", "\\\\server\\share",
                             "\\\\server\\share\\Parlo folder"}) {
        EXPECT_TRUE(IsFullFolderPath(path)) << path;
    }
    for (const char* path :
         {"", "Parlo", ".\\Parlo", "..\\Parlo", "\\Parlo", "C:", "C:Parlo", "--log", "-x",
          "C:\\Par\"lo", "C:\\Parlo\r\nX", "C:\\Par\tlo", "C:\\*", "C:\\Parlo?", "C:\\a|b",
          "C:\\Parlo:stream", "\\\\.\\COM1", "\\\\?\\C:\\Parlo", "\\\\server", "\\\\server\\",
          "\\\\\\share", "1:\\Parlo"}) {
        EXPECT_FALSE(IsFullFolderPath(path)) << path;
    }
    EXPECT_FALSE(IsFullFolderPath("C:\\" + std::string(40000, 'a')));
}

TEST(CommandLine, TheArgumentsAreTheFolderAndTheLogEachOnceAndNothingElse) {
    struct Case {
        std::vector<std::string> arguments;
        std::string folder;
        std::string log;
        std::string refusal;
    };
    const std::string usage(kUsage);
    const std::vector<Case> cases = {
        {{}, "", "", ""},
        {{"--folder", "D:\\My Parlo"}, "D:\\My Parlo", "", ""},
        {{"--log", "log.txt", "--folder", "D:\\P"}, "D:\\P", "log.txt", ""},
        {{"--folder", "D:\\P", "--log", "log.txt"}, "D:\\P", "log.txt", ""},
        {{"--folder"}, "", "", usage},
        {{"--folder", ""}, "", "", usage},
        {{"--folder", "D:\\P", "--folder", "E:\\P"}, "D:\\P", "", usage},
        {{"--log", "a", "--log", "b"}, "", "a", usage},
        {{"--Folder", "D:\\P"}, "", "", usage},
        {{"D:\\P"}, "", "", usage},
        {{"--folder", "D:\\P", "extra"}, "D:\\P", "", usage},
        {{"--folder", "My Parlo"}, "My Parlo", "", "Parlo was asked to work in \"My Parlo\", which is not the full path of a folder.\r\n" + usage},
        // The log is known even when the folder is refused, so that the log can say why.
        {{"--log", "log.txt", "--folder", "--log"}, "--log", "log.txt", "Parlo was asked to work in \"--log\", which is not the full path of a folder.\r\n" + usage},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(line.refusal, c.refusal) << shown;
        if (c.refusal.empty() || c.refusal != usage) {
            EXPECT_EQ(line.folder, c.folder) << shown;
            EXPECT_EQ(line.log_path, c.log) << shown;
        }
    }
}

}  // namespace
}  // namespace parlo
