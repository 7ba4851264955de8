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
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#endif

#include "allocation_limit.h"
#include "bots/list_file.h"
#include "platform/directory_file_store.h"
#include "platform/sim/sim_system_info.h"

namespace parlo {
namespace {

namespace fs = std::filesystem;

struct DirectoryFileStoreTest : ::testing::Test {
    fs::path dir;
    sim::SimSystemInfo system;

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

// A hand-written file is read no further than asked, one byte past the limit telling that
// there is more; a file that grows meanwhile changes nothing of that.
TEST_F(DirectoryFileStoreTest, ReadsAtMostOneBytePastTheLimit) {
    DirectoryFileStore store(dir);
    const std::string big(200'000, 'x');
    PutOnDisk("Parlo.ini", big);
    struct Case {
        std::size_t limit;
        std::size_t read;
    };
    for (const Case c : {Case{0, 1}, Case{10, 11}, Case{199'999, 200'000}, Case{200'000, 200'000},
                         Case{1'000'000, 200'000}}) {
        const auto content = store.ReadAtMost("Parlo.ini", c.limit);
        ASSERT_TRUE(content) << c.limit;
        EXPECT_EQ(content->size(), c.read) << c.limit;
    }
    EXPECT_EQ(store.ReadAtMost("missing.txt", 10), std::nullopt);
}

TEST_F(DirectoryFileStoreTest, ListFilesRoundTrip) {
    DirectoryFileStore store(dir);
    const EntryList entries = {"Hi, there", "caf\u00E9 \u2022 \u0418\u0432\u0430\u043D \U0001F600", "", std::string(70'000, 'w')};
    ASSERT_TRUE(WriteListFile(store, "LISTC.log", entries));
    EXPECT_EQ(ReadListFile(store, system, "LISTC.log"), entries);
    EXPECT_EQ(ReadListFile(store, system, "LISTB.log"), EntryList{});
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

#if defined(__unix__)
// Only a plain file is read: a folder, a pipe or a device reads as missing, and a pipe with no
// writer must not block the program.
TEST_F(DirectoryFileStoreTest, ANameThatIsNotAPlainFileReadsAsMissingWithoutBlocking) {
    DirectoryFileStore store(dir);
    fs::create_directories(dir / "LIST.log");
    ASSERT_EQ(mkfifo((dir / "LISTB.log").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir / "LISTC.log");
    fs::create_symlink(dir / "nowhere", dir / "dangling.log");
    PutOnDisk("plain.log", "one\r\n");
    fs::create_symlink(dir / "plain.log", dir / "linked.log");

    auto read = std::async(std::launch::async, [&] {
        std::vector<std::optional<std::string>> got;
        for (const char* name : {"LIST.log", "LISTB.log", "LISTC.log", "dangling.log"}) {
            got.push_back(store.Read(name));
        }
        return got;
    });
    if (read.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // Give the blocked reader its writer, so that the test fails instead of hanging.
        const int fd = open((dir / "LISTB.log").c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        FAIL() << "reading a pipe blocked";
    }
    for (const auto& content : read.get()) EXPECT_EQ(content, std::nullopt);
    EXPECT_EQ(store.Read("linked.log"), "one\r\n") << "a link to a plain file is that file";
    for (const char* name : {"LIST.log", "LISTB.log", "LISTC.log", "dangling.log", "missing.log"}) {
        EXPECT_FALSE(store.Exists(name)) << name;
    }
    EXPECT_TRUE(store.Exists("linked.log"));
    EXPECT_EQ(ReadListFile(store, system, "LISTB.log"), EntryList{});
}
#endif

#if defined(__unix__)
// A pipe or a device link left under the temporary name of a save fails that save at once: the
// pipe would wait for a reader, and the link would take the list's place holding nothing.
TEST_F(DirectoryFileStoreTest, APipeOrDeviceUnderTheTemporaryNameFailsTheSaveWithoutBlocking) {
    DirectoryFileStore store(dir);
    const std::string part(DirectoryFileStore::kPartSuffix);
    PutOnDisk("LIST.log", "previous\r\n");
    PutOnDisk("LISTB.log", "triggers\r\n");
    ASSERT_EQ(mkfifo((dir / ("LIST.log" + part)).c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir / ("LISTB.log" + part));

    auto save = std::async(std::launch::async, [&] {
        return std::vector<bool>{store.Replace("LIST.log", "new\r\n"),
                                 store.Replace("LISTB.log", "new\r\n")};
    });
    if (save.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // Give the blocked writer its reader, so that the test fails instead of hanging.
        const int fd = open((dir / ("LIST.log" + part)).c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        FAIL() << "saving over a pipe blocked";
    }
    EXPECT_EQ(save.get(), (std::vector<bool>{false, false}));
    EXPECT_EQ(OnDisk("LIST.log"), "previous\r\n");
    EXPECT_EQ(OnDisk("LISTB.log"), "triggers\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "LISTB.log")));
}
#endif

#if defined(PARLO_ALLOCATION_LIMIT)
// Reading a large file, or holding too many entries, runs out of memory: the read fails,
// nothing crashes, and a small file is still read.
TEST_F(DirectoryFileStoreTest, AReadThatRunsOutOfMemoryIsAFailedRead) {
    DirectoryFileStore store(dir);
    PutOnDisk("LIST.log", "");
    std::error_code ec;
    fs::resize_file(dir / "LIST.log", std::uintmax_t{1} << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 1 GB here: " << ec.message();
    PutOnDisk("small.log", "one\r\ntwo\r\n");
    // Small enough to read, too many entries to hold.
    PutOnDisk("lines.log", std::string(1 << 20, '\n'));

    std::optional<std::string> big, small;
    std::optional<EntryList> big_list{{"x"}}, many{{"x"}};
    {
        const testing::AllocationLimit limit(4u << 20);
        big = store.Read("LIST.log");
        big_list = ReadListFile(store, system, "LIST.log");
        many = ReadListFile(store, system, "lines.log");
        small = store.Read("small.log");
    }
    EXPECT_EQ(big, std::nullopt);
    EXPECT_EQ(big_list, std::nullopt) << "there, but too large to read";
    EXPECT_EQ(many, std::nullopt);
    EXPECT_EQ(small, "one\r\ntwo\r\n");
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
