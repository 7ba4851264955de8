// The operating-system version records (the basic and the extended query), and the ANSI code
// page that files without a mark of Unicode are read in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "text/file_text.h"

namespace parlo {

struct OsVersionRecord {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::uint32_t platform = 0;  // 1 Windows, 2 NT
    std::string csd;             // the service-pack text, as the 128-byte field holds it
    // Extended query only.
    std::int16_t service_pack_major = 0;
    std::int16_t service_pack_minor = 0;
    std::uint16_t suite_mask = 0;
    std::uint8_t product_type = 0;
};

class SystemInfo : public AnsiCodePage {
public:
    virtual ~SystemInfo() = default;
    virtual std::optional<OsVersionRecord> BasicVersion() = 0;
    virtual std::optional<OsVersionRecord> ExtendedVersion() = 0;
};

}  // namespace parlo
