// The version records of GetVersionExA, basic and extended. Windows 8.1 and later report their
// true version only to a program whose manifest declares it supports them.
#pragma once

#include "platform/system_info.h"

namespace parlo::win32 {

class Win32SystemInfo final : public SystemInfo {
public:
    std::optional<OsVersionRecord> BasicVersion() override;
    std::optional<OsVersionRecord> ExtendedVersion() override;
};

}  // namespace parlo::win32
