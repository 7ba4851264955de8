// The file store over a real directory: byte-exact files, the working directory by default,
// and replacements that never lose the previous file.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__unix__)
#include <sys/resource.h>
#endif

#include "bots/list_file.h"
#include "platform/directory_file_store.h"

namespace parlo {
namespace {

namespace fs = std::filesystem;

struct DirectoryFileStoreTest : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("parlo-files-" + std::to_string(seed()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string OnDisk(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void PutOnDisk(const std::string& name, const std::string& content) const {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DirectoryFileStoreTest, KeepsEveryByteAndLeavesNothingBeside) {
    DirectoryFileStore store(dir);
    EXPECT_EQ(store.Read("LIST.log"), std::nullopt);

    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    all += "\r\n\n\r";
    ASSERT_TRUE(store.Replace("LIST.log", all));
    EXPECT_EQ(OnDisk("LIST.log"), all);
    EXPECT_EQ(store.Read("LIST.log"), all);

    ASSERT_TRUE(store.Replace("LIST.log", "short\r\n"));
    EXPECT_EQ(store.Read("LIST.log"), "short\r\n");
    ASSERT_TRUE(store.Replace("LIST.log", ""));
    EXPECT_EQ(store.Read("LIST.log"), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"LIST.log"});
}

TEST_F(DirectoryFileStoreTest, ListFilesRoundTrip) {
    DirectoryFileStore store(dir);
    const EntryList entries = {"Hi, there", "caf\xE9 \x95", "", std::string(70'000, 'w')};
    ASSERT_TRUE(WriteListFile(store, "LISTC.log", entries));
    EXPECT_EQ(ReadListFile(store, "LISTC.log"), entries);
    EXPECT_EQ(ReadListFile(store, "LISTB.log"), EntryList{});
}

TEST_F(DirectoryFileStoreTest, TheDefaultIsTheWorkingDirectoryAtEachAccess) {
    const fs::path before = fs::current_path();
    fs::create_directories(dir / "one");
    fs::create_directories(dir / "two");
    DirectoryFileStore store;
    fs::current_path(dir / "one");
    const bool written = store.Replace("LIST.log", "one\r\n");
    fs::current_path(dir / "two");
    const auto read_elsewhere = store.Read("LIST.log");
    fs::current_path(before);
    EXPECT_TRUE(written);
    EXPECT_EQ(read_elsewhere, std::nullopt);
    EXPECT_EQ(OnDisk("one/LIST.log"), "one\r\n");
}

TEST_F(DirectoryFileStoreTest, AFailedReplacementKeepsThePreviousFile) {
    DirectoryFileStore store(dir);
    PutOnDisk("LIST.log", "previous\r\n");

    // The new file cannot be created beside the old one.
    fs::create_directories(dir / ("LIST.log" + std::string(DirectoryFileStore::kPartSuffix)));
    EXPECT_FALSE(store.Replace("LIST.log", "new\r\n"));
    EXPECT_EQ(OnDisk("LIST.log"), "previous\r\n");
    fs::remove(dir / ("LIST.log" + std::string(DirectoryFileStore::kPartSuffix)));

    // The name is taken by a directory: the new file is written but cannot take its place.
    fs::create_directories(dir / "LISTB.log" / "inside");
    EXPECT_FALSE(store.Replace("LISTB.log", "new\r\n"));
    EXPECT_EQ(store.Read("LISTB.log"), std::nullopt);
    EXPECT_EQ(Names(), (std::vector<std::string>{"LIST.log", "LISTB.log"}));
}

#if defined(__unix__)
// A file-size limit makes writes fail as a full disk does, part-way through.
TEST_F(DirectoryFileStoreTest, AFullDiskInTheMiddleOfAWriteKeepsThePreviousFile) {
    DirectoryFileStore store(dir);
    PutOnDisk("LIST.log", "previous\r\n");
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit small = old_limit;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool replaced = store.Replace("LIST.log", std::string(1 << 20, 'x'));
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(OnDisk("LIST.log"), "previous\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"LIST.log"});
}
#endif

TEST_F(DirectoryFileStoreTest, NamesWithADirectoryPartAreRefused) {
    fs::create_directories(dir / "inner");
    DirectoryFileStore store(dir / "inner");
    for (const std::string name : {"", ".", "..", "../LIST.log", "sub/LIST.log", "sub\\LIST.log",
                                   "C:LIST.log", "/tmp/LIST.log"}) {
        EXPECT_FALSE(store.Replace(name, "x")) << name;
        EXPECT_EQ(store.Read(name), std::nullopt) << name;
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"inner"});
    EXPECT_TRUE(fs::is_empty(dir / "inner"));
}

}  // namespace
}  // namespace parlo
