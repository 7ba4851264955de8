// The version records of GetVersionExA, basic and extended. Windows 8.1 and later report their
// true version only to a program whose manifest declares it supports them. The ANSI code page
// is the system's own (GetACP), whatever it is, double-byte pages included.
#pragma once

#include "platform/system_info.h"

namespace parlo::win32 {

class Win32SystemInfo final : public SystemInfo {
public:
    std::optional<OsVersionRecord> BasicVersion() override;
    std::optional<OsVersionRecord> ExtendedVersion() override;
    std::string Utf8FromAnsi(std::string_view bytes) override;
};

}  // namespace parlo::win32
