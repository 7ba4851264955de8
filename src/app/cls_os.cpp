/*
 * Works out ClsOs's texts from two version records that SystemInfo supplies. The basic record
 * gives the name, the dotted version, the build and the service-pack text. The extended record is
 * read only when ChooseName marks the system as one that has it, and it supplies the service pack
 * numbers, the suite text and the product type. ChooseName decides first by major, then by minor,
 * then by platform; for the 4.x names it also looks for single letters in the upper-cased
 * service-pack text. Everything runs once from the constructor, so later calls only read stored
 * strings.
 */
#include "app/cls_os.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace parlo {
namespace {

// Bits of the extended record's suite mask, tested only by SuiteText and ProductType.
constexpr std::uint16_t kSuiteSmallBusiness = 0x0001;
constexpr std::uint16_t kSuiteEnterprise = 0x0002;
constexpr std::uint16_t kSuiteBackOffice = 0x0004;
constexpr std::uint16_t kSuiteCommunications = 0x0008;
constexpr std::uint16_t kSuiteTerminal = 0x0010;
constexpr std::uint16_t kSuiteSmallBusinessRestricted = 0x0020;
constexpr std::uint16_t kSuiteEmbeddedNt = 0x0040;
constexpr std::uint16_t kSuiteDataCenter = 0x0080;
constexpr std::uint16_t kSuiteSingleUserTs = 0x0100;
constexpr std::uint16_t kSuitePersonal = 0x0200;
constexpr std::uint16_t kSuiteBlade = 0x0400;

// Values of the record's platform field; ChooseName checks them only for major 3 and for 4.0.
constexpr std::uint32_t kPlatformWindows = 1;
constexpr std::uint32_t kPlatformNt = 2;

// Values of the extended record's product_type; any other value gives an empty product type.
constexpr std::uint8_t kWorkstation = 1;
constexpr std::uint8_t kDomainController = 2;
constexpr std::uint8_t kServer = 3;

// Upper case as the code page has it, so that the letter tests see "b" as "B".
char UpperAnsi(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    // The second range skips one byte inside it, and the switch maps the few lower bytes whose
    // upper form lies outside the plain offset; every other byte is returned unchanged.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    switch (b) {
        case 0x9A:
            return '\x8A';
        case 0x9C:
            return '\x8C';
        case 0x9E:
            return '\x8E';
        case 0xFF:
            return '\x9F';
        default:
            return c;
    }
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAnsi(c);
    return out;
}

// Removes every NUL, not only trailing ones, so text after an embedded NUL is kept and joined on.
std::string WithoutNuls(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != '\0') out += c;
    }
    return out;
}

// Trims only the space character; an empty text, or one of blanks alone, gives an empty string.
std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Plain byte order, as the character codes compare.
bool AtLeast(std::string_view text, std::string_view floor) {
    // Compares up to the shorter length, and on a tie the longer text wins. So "SERVICE PACK 6A"
    // passes the floor "SERVICE PACK 6", while "SERVICE PACK 5" fails at its last byte.
    const std::size_t n = std::min(text.size(), floor.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(floor[i]);
        if (a != b) return a > b;
    }
    return text.size() >= floor.size();
}

// E.g. major 5, minor 1 gives "5.1".
std::string Dotted(std::uint32_t major, std::uint32_t minor) {
    return std::to_string(major) + "." + std::to_string(minor);
}

// name is what OS_Name reports; extended tells Detect whether to ask for the extended record, and
// stays false in every return that gives only a name.
struct NameChoice {
    std::string name;
    bool extended = false;
};

NameChoice ChooseName(const OsVersionRecord& r) {
    const std::string csd = Upper(r.csd);
    // Looks for the letter anywhere in the upper-cased service-pack text, so a lower-case letter
    // counts too.
    const auto has = [&csd](char letter) { return csd.find(letter) != std::string::npos; };
    // The fallback name: major 6, minor 0 gives "Unknown OS Version 6.0", and for 4.0 on another
    // platform the platform number is appended.
    const std::string unknown = "Unknown OS Version " + Dotted(r.major, r.minor);
    switch (r.major) {
        case 3:
            if (r.platform == kPlatformNt) return {"Windows NT " + Dotted(r.major, r.minor)};
            return {unknown};
        case 4:
            switch (r.minor) {
                case 0:
                    if (r.platform == kPlatformWindows) {
                        return {has('B') || has('C') ? "Windows 95 OSR2" : "Windows 95"};
                    }
                    if (r.platform == kPlatformNt) {
                        // The extended record exists from Service Pack 6 on.
                        const std::string sp = Upper(TrimBlanks(WithoutNuls(r.csd)));
                        return {"Windows NT 4.0", AtLeast(sp, "SERVICE PACK 6")};
                    }
                    return {unknown + " Platform " + std::to_string(r.platform)};
                case 10:
                    return {has('A') ? "Windows 98 SE" : "Windows 98"};
                case 90:
                    return {"Windows ME"};
                default:
                    return {unknown};
            }
        // Every 5.x minor, known or not, is marked extended, so the extended record is asked for.
        case 5:
            switch (r.minor) {
                case 0:
                    return {"Windows 2000", true};
                case 1:
                    return {"Windows XP", true};
                case 2:
                    return {"Windows .NET", true};
                default:
                    return {unknown, true};
            }
        default:
            return {unknown};
    }
}

// Appends the text of each set bit in the table's order, not in bit order, each ending in " ,".
// Bits that are not in the table (Enterprise, Personal, Blade) add nothing.
std::string SuiteText(std::uint16_t mask) {
    struct Suite {
        std::uint16_t bit;
        std::string_view text;
    };
    static constexpr std::array<Suite, 8> kSuites = {{
        {kSuiteBackOffice, "Microsoft BackOffice components are installed ,"},
        {kSuiteCommunications, "Communications Server installed ,"},
        {kSuiteDataCenter, "Datacenter Server is installed ,"},
        {kSuiteEmbeddedNt, "Embedded NT installed ,"},
        {kSuiteSingleUserTs, "Single User ,"},
        {kSuiteSmallBusiness, "Microsoft Small Business Server is installed ,"},
        {kSuiteSmallBusinessRestricted,
         "Microsoft Small Business Server is installed with the restrictive client license in "
         "force ,"},
        {kSuiteTerminal, "Terminal Services is installed ,"},
    }};
    // E.g. mask 0x0010 alone first builds "Terminal Services is installed ," and ends as "Terminal
    // Services is installed "; mask 0 stays empty because of the size test.
    std::string out;
    for (const Suite& s : kSuites) {
        if (mask & s.bit) out += s.text;
    }
    // Drop the final comma; the blank before it stays.
    if (out.size() > 2) out.pop_back();
    return out;
}

std::string ProductType(const OsVersionRecord& r) {
    const bool enterprise = (r.suite_mask & kSuiteEnterprise) != 0;
    // 4.x and 5.0 share one table in which only the workstation name depends on the major:
    // "Workstation" for 4, "Professional" for 5.0.
    if (r.major == 4 || (r.major == 5 && r.minor == 0)) {
        switch (r.product_type) {
            case kWorkstation:
                return r.major == 4 ? "Workstation" : "Professional";
            case kDomainController:
                return "Domain Controller";
            case kServer:
                return enterprise ? "Advanced Server" : "Server";
            default:
                return {};
        }
    }
    if (r.major == 5 && r.minor == 1) {
        switch (r.product_type) {
            case kWorkstation:
                return (r.suite_mask & kSuitePersonal) ? "Home Edition" : "Professional";
            case kDomainController:
                return "Domain Controller";
            case kServer:
                return "Server";
            default:
                return {};
        }
    }
    if (r.major == 5 && r.minor == 2) {
        switch (r.product_type) {
            case kDomainController:
                return "Domain Controller";
            case kServer:
                // Server subtypes are tried in this order, so a mask with both 0x0080 and 0x0002
                // reads "DataCenter Server". For 5.2 a workstation value has no case and gives an
                // empty result.
                if (r.suite_mask & kSuiteDataCenter) return "DataCenter Server";
                if (enterprise) return "Enterprise Server";
                if (r.suite_mask & kSuiteBlade) return "Web Server";
                return "Server";
            default:
                return {};
        }
    }
    return {};
}

}  // namespace

// Detection runs inside the constructor, so the stored texts never change afterwards.
ClsOs::ClsOs(SystemInfo& system) {
    Detect(system);
}

void ClsOs::Detect(SystemInfo& system) {
    const std::optional<OsVersionRecord> basic = system.BasicVersion();
    // Without a basic record every text stays empty and the extended record is never asked for.
    if (!basic) return;
    const NameChoice choice = ChooseName(*basic);
    name_ = choice.name;
    version_ = Dotted(basic->major, basic->minor);
    build_ = std::to_string(basic->build);
    additional_ = WithoutNuls(basic->csd);
    // Systems that ChooseName did not mark, such as 4.x before Service Pack 6, keep empty service
    // pack, suite and product type texts.
    if (!choice.extended) return;
    if (const std::optional<OsVersionRecord> extended = system.ExtendedVersion()) {
        ReadExtended(*extended);
    }
}

void ClsOs::ReadExtended(const OsVersionRecord& extended) {
    // Both numbers zero leaves service_pack_ empty; major 2, minor 0 gives "Service Pack 2.0".
    if (extended.service_pack_major > 0 || extended.service_pack_minor > 0) {
        service_pack_ = "Service Pack " + std::to_string(extended.service_pack_major) + "." +
                        std::to_string(extended.service_pack_minor);
    }
    // Suite and product type come from the extended record's own fields, not from the basic one's.
    suite_ = SuiteText(extended.suite_mask);
    product_type_ = ProductType(extended);
}

}  // namespace parlo
