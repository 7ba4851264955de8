/*
 * Exercises ClsOs, which turns a basic OS version record and an optional extended one from
 * SystemInfo into text properties. These are a name, version, build and additional text, and on
 * some systems a service pack, suite list and product type. FakeSystem returns fixed records and
 * counts the extended queries, which shows which rows of the name table ask for the extended
 * record. The tests cover the name table row by row, the text formats, the empty results when a
 * query fails, and the extended texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/cls_os.h"

namespace parlo {
namespace {

// Reports a basic and an extended record and counts the extended queries.
struct FakeSystem final : SystemInfo {
    // Left empty, a query reports failure.
    std::optional<OsVersionRecord> basic;
    std::optional<OsVersionRecord> extended;
    // Counts ExtendedVersion calls, so a test can check which systems make one.
    int extended_queries = 0;

    std::optional<OsVersionRecord> BasicVersion() override { return basic; }
    std::optional<OsVersionRecord> ExtendedVersion() override {
        ++extended_queries;
        return extended;
    }
    // Passes the bytes through unchanged, so the tests see the record text as written.
    std::string Utf8FromAnsi(std::string_view bytes) override { return std::string(bytes); }
};

// The build is always 1234 and the CSD text defaults to empty; the other fields keep their
// defaults.
OsVersionRecord Record(std::uint32_t major, std::uint32_t minor, std::uint32_t platform,
                       std::string csd = {}) {
    OsVersionRecord r;
    r.major = major;
    r.minor = minor;
    r.platform = platform;
    r.build = 1234;
    r.csd = std::move(csd);
    return r;
}

// A label for failure output, the record, the expected name, and whether the extended record must
// be queried.
struct NameRow {
    const char* row;
    OsVersionRecord record;
    const char* name;
    bool extended;
};

// CSD text decides "95 OSR2" (" C" or " b") and "98 SE" ("A" in either case, with blanks around it
// allowed). NT 4.0 queries the extended record only when the CSD names Service Pack 6 or 6a, in
// any case and padded with blanks or NULs. Every 5.x version queries it. 3.x elsewhere than NT,
// other 4.x, other 5.x, 6.0 and 10.0 get "Unknown OS Version" names built from the numbers.
TEST(ClsOs, NamesEveryRowOfTheDecisionTable) {
    const NameRow rows[] = {
        {"3.x on NT", Record(3, 51, 2), "Windows NT 3.51", false},
        {"3.x elsewhere", Record(3, 10, 1), "Unknown OS Version 3.10", false},
        {"95 OSR2 (C)", Record(4, 0, 1, " C"), "Windows 95 OSR2", false},
        {"95 OSR2 (lower b)", Record(4, 0, 1, " b"), "Windows 95 OSR2", false},
        {"95", Record(4, 0, 1, ""), "Windows 95", false},
        {"95 with another letter", Record(4, 0, 1, " A"), "Windows 95", false},
        {"NT 4.0 SP5", Record(4, 0, 2, "Service Pack 5"), "Windows NT 4.0", false},
        {"NT 4.0 SP6", Record(4, 0, 2, "Service Pack 6"), "Windows NT 4.0", true},
        {"NT 4.0 SP6a", Record(4, 0, 2, "Service Pack 6a"), "Windows NT 4.0", true},
        {"NT 4.0 sp6 padded, any case", Record(4, 0, 2, std::string("  service pack 6 \0\0", 19)),
         "Windows NT 4.0", true},
        {"NT 4.0 no service pack", Record(4, 0, 2, ""), "Windows NT 4.0", false},
        {"4.0 other platform", Record(4, 0, 3), "Unknown OS Version 4.0 Platform 3", false},
        {"98 SE", Record(4, 10, 1, " A "), "Windows 98 SE", false},
        {"98 SE (lower a)", Record(4, 10, 1, "a"), "Windows 98 SE", false},
        {"98", Record(4, 10, 1, ""), "Windows 98", false},
        {"ME", Record(4, 90, 1), "Windows ME", false},
        {"4.other", Record(4, 3, 1), "Unknown OS Version 4.3", false},
        {"2000", Record(5, 0, 2), "Windows 2000", true},
        {"XP", Record(5, 1, 2), "Windows XP", true},
        {".NET", Record(5, 2, 2), "Windows .NET", true},
        {"5.other", Record(5, 7, 2), "Unknown OS Version 5.7", true},
        {"6.0", Record(6, 0, 2), "Unknown OS Version 6.0", false},
        {"10.0", Record(10, 0, 2), "Unknown OS Version 10.0", false},
    };
    for (const NameRow& row : rows) {
        FakeSystem system;
        system.basic = row.record;
        OsVersionRecord ext = row.record;
        // A nonzero service pack number makes OS_ServicePack non-empty exactly when the extended
        // record was read, tying the last check to the query count.
        ext.service_pack_major = 1;
        system.extended = ext;
        const ClsOs os(system);
        EXPECT_EQ(os.OS_Name(), row.name) << row.row;
        // Exactly one extended query for rows that need it, and none for the rest.
        EXPECT_EQ(system.extended_queries, row.extended ? 1 : 0) << row.row;
        EXPECT_EQ(os.OS_ServicePack().empty(), !row.extended) << row.row;
    }
}

TEST(ClsOs, VersionBuildAndServicePackText) {
    FakeSystem system;
    system.basic = Record(4, 10, 1, std::string(" A\0garbage\0", 11));
    // OS_Build prints the whole value in decimal without splitting off the high word: 67108864 +
    // 655360 + 2222 = 67766446.
    system.basic->build = 0x040A08AE;  // 9x keeps the version in the high word
    const ClsOs os(system);
    EXPECT_EQ(os.OS_Version(), "4.10");
    EXPECT_EQ(os.OS_Build(), "67766446");
    // The NULs in the CSD are dropped and the text after them kept, so " A", NUL, "garbage", NUL
    // gives " Agarbage".
    EXPECT_EQ(os.OS_Additional(), " Agarbage");
    // No extended query on 9x: the last three stay empty.
    EXPECT_EQ(os.OS_ServicePack(), "");
    EXPECT_EQ(os.OS_Suite(), "");
    EXPECT_EQ(os.OS_ProductType(), "");
}

TEST(ClsOs, FailedQueriesLeaveTheirPropertiesEmpty) {
    FakeSystem failed;
    // With no basic record every property stays empty, and the extended record is never asked for.
    const ClsOs none(failed);
    for (const std::string* p :
         {&none.OS_Name(), &none.OS_Version(), &none.OS_Build(), &none.OS_Additional(),
          &none.OS_ServicePack(), &none.OS_Suite(), &none.OS_ProductType()}) {
        EXPECT_EQ(*p, "");
    }
    EXPECT_EQ(failed.extended_queries, 0);

    FakeSystem half;
    // The name, version and CSD come from the basic record alone; the extended query is made,
    // fails, and leaves the three extended properties empty.
    half.basic = Record(5, 1, 2, "Service Pack 2");
    const ClsOs os(half);
    EXPECT_EQ(os.OS_Name(), "Windows XP");
    EXPECT_EQ(os.OS_Version(), "5.1");
    EXPECT_EQ(os.OS_Additional(), "Service Pack 2");
    EXPECT_EQ(half.extended_queries, 1);
    EXPECT_EQ(os.OS_ServicePack(), "");
    EXPECT_EQ(os.OS_Suite(), "");
    EXPECT_EQ(os.OS_ProductType(), "");
}

// The text is "Service Pack major.minor" with signed numbers printed as they are. 0.0 and -1.-1
// give empty text, while a single -1 beside another number is printed.
TEST(ClsOs, ServicePackNumbers) {
    struct Case {
        std::int16_t major, minor;
        const char* expected;
    } cases[] = {
        {0, 0, ""},   {2, 0, "Service Pack 2.0"},   {0, 1, "Service Pack 0.1"},
        {-1, -1, ""}, {-1, 2, "Service Pack -1.2"}, {3, -1, "Service Pack 3.-1"},
    };
    for (const Case& c : cases) {
        FakeSystem system;
        system.basic = Record(5, 1, 2);
        system.extended = Record(5, 1, 2);
        system.extended->service_pack_major = c.major;
        system.extended->service_pack_minor = c.minor;
        EXPECT_EQ(ClsOs(system).OS_ServicePack(), c.expected) << c.major << "." << c.minor;
    }
}

// Texts come in ascending bit order, each with its own trailing blank, joined by commas: 0x0011
// gives bit 0x0001's text, ",", then bit 0x0010's.
TEST(ClsOs, SuiteTextsInTableOrderWithoutTheFinalComma) {
    struct Case {
        std::uint16_t mask;
        const char* expected;
    } cases[] = {
        {0x0000, ""},
        {0x0010, "Terminal Services is installed "},
        {0x0004, "Microsoft BackOffice components are installed "},
        {0x0008, "Communications Server installed "},
        {0x0080, "Datacenter Server is installed "},
        {0x0040, "Embedded NT installed "},
        {0x0100, "Single User "},
        {0x0001, "Microsoft Small Business Server is installed "},
        {0x0020,
         "Microsoft Small Business Server is installed with the restrictive client license in "
         "force "},
        // Bits that name no suite add nothing.
        {0x0202, ""},
        {0x0011, "Microsoft Small Business Server is installed ,Terminal Services is installed "},
        {0x0184,
         "Microsoft BackOffice components are installed ,Datacenter Server is installed ,Single "
         "User "},
    };
    for (const Case& c : cases) {
        FakeSystem system;
        system.basic = Record(5, 0, 2);
        system.extended = Record(5, 0, 2);
        system.extended->suite_mask = c.mask;
        EXPECT_EQ(ClsOs(system).OS_Suite(), c.expected) << std::hex << c.mask;
    }
}

// Workstation, Professional and Home Edition only go with type 1 on the versions shown, and Domain
// Controller goes with type 2 on each.
TEST(ClsOs, ProductTypes) {
    struct Case {
        std::uint32_t major, minor;
        std::uint8_t product;
        std::uint16_t mask;
        const char* expected;
    } cases[] = {
        {4, 0, 1, 0, "Workstation"},
        {4, 0, 2, 0, "Domain Controller"},
        {4, 0, 3, 0, "Server"},
        {4, 0, 3, 0x0002, "Advanced Server"},
        {4, 0, 4, 0, ""},
        {5, 0, 1, 0, "Professional"},
        {5, 0, 2, 0, "Domain Controller"},
        {5, 0, 3, 0, "Server"},
        {5, 0, 3, 0x0002, "Advanced Server"},
        {5, 0, 0, 0, ""},
        {5, 1, 1, 0, "Professional"},
        {5, 1, 1, 0x0200, "Home Edition"},
        {5, 1, 2, 0, "Domain Controller"},
        {5, 1, 3, 0x0002, "Server"},
        {5, 1, 9, 0, ""},
        {5, 2, 1, 0x0200, ""},
        {5, 2, 2, 0, "Domain Controller"},
        {5, 2, 3, 0x0082, "DataCenter Server"},
        {5, 2, 3, 0x0402, "Enterprise Server"},
        {5, 2, 3, 0x0400, "Web Server"},
        {5, 2, 3, 0, "Server"},
        {5, 3, 3, 0x0002, ""},
        {5, 3, 1, 0, ""},
    };
    // The basic record names Service Pack 6 so NT 4.0 rows read the extended record; 5.x rows read
    // it anyway. In type 3 rows, 0x0002 gives Advanced Server on 4.0 and 5.0 but plain Server on
    // 5.1. On 5.2, 0x0080 wins over 0x0002, and 0x0002 wins over 0x0400.
    for (const Case& c : cases) {
        FakeSystem system;
        system.basic = Record(c.major, c.minor, 2, "Service Pack 6");
        system.extended = Record(c.major, c.minor, 2);
        system.extended->product_type = c.product;
        system.extended->suite_mask = c.mask;
        EXPECT_EQ(ClsOs(system).OS_ProductType(), c.expected)
            << c.major << "." << c.minor << " type " << int{c.product} << " mask " << c.mask;
    }
}

// The basic record says 5.1 but the extended one 5.2, and type 1 gives empty text, so the product
// type uses the extended record's version.
TEST(ClsOs, ProductTypeReadsTheExtendedRecordsVersion) {
    FakeSystem system;
    system.basic = Record(5, 1, 2);
    system.extended = Record(5, 2, 2);
    system.extended->product_type = 1;
    // 5.2 has no workstation name, whatever the basic record said.
    EXPECT_EQ(ClsOs(system).OS_ProductType(), "");
}

}  // namespace
}  // namespace parlo
