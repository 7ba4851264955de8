// The system as start-up identifies it, fixed: Windows 98 (keystroke delivery, whole-text reads)
// or Windows XP (message delivery, line reads), whatever Wine reports. The ANSI code page is
// the system's own.
#pragma once

#include "platform/system_info.h"
#include "platform/win32/win32_text.h"

namespace parlo::win32::testing {

class FixedSystemInfo final : public SystemInfo {
public:
    explicit FixedSystemInfo(bool windows98) {
        record_.major = windows98 ? 4 : 5;
        record_.minor = windows98 ? 10 : 1;
        record_.build = windows98 ? 2222 : 2600;
        record_.platform = windows98 ? 1 : 2;
        record_.product_type = 1;
    }
    std::optional<OsVersionRecord> BasicVersion() override { return record_; }
    std::optional<OsVersionRecord> ExtendedVersion() override { return record_; }
    std::string Utf8FromAnsi(std::string_view bytes) override {
        return Utf8FromAnsiCodePage(bytes);
    }

private:
    OsVersionRecord record_;
};

}  // namespace parlo::win32::testing
