// The version records the simulated system reports (Windows XP unless a test says otherwise),
// and its ANSI code page: 1252 (Western European), or 1251 (Cyrillic) when a test sets it.
#pragma once

#include "platform/system_info.h"
#include "text/utf8.h"

namespace parlo::sim {

class SimSystemInfo final : public SystemInfo {
  public:
    SimSystemInfo() {
        record.major = 5;
        record.minor = 1;
        record.platform = 2;
        record.build = 2600;
        record.product_type = 1;
    }
    std::optional<OsVersionRecord> BasicVersion() override {
        if (fail) return std::nullopt;
        return record;
    }
    std::optional<OsVersionRecord> ExtendedVersion() override {
        if (fail || fail_extended) return std::nullopt;
        return record;
    }
    std::string Utf8FromAnsi(std::string_view bytes) override {
        return ansi_code_page == 1251 ? Utf8FromWindows1251(bytes) : Utf8FromWindows1252(bytes);
    }

    OsVersionRecord record;
    unsigned ansi_code_page = 1252;
    bool fail = false;
    bool fail_extended = false;
};

}  // namespace parlo::sim
