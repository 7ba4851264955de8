#include "platform/win32/win32_system_info.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/win32_text.h"

namespace parlo::win32 {

namespace {

template <typename Info>
OsVersionRecord RecordOf(const Info& info) {
    OsVersionRecord record;
    record.major = info.dwMajorVersion;
    record.minor = info.dwMinorVersion;
    record.build = info.dwBuildNumber;
    record.platform = info.dwPlatformId;
    record.csd.assign(info.szCSDVersion, strnlen(info.szCSDVersion, sizeof info.szCSDVersion));
    return record;
}

}  // namespace

std::optional<OsVersionRecord> Win32SystemInfo::BasicVersion() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) return std::nullopt;
    return RecordOf(info);
}

std::optional<OsVersionRecord> Win32SystemInfo::ExtendedVersion() {
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return std::nullopt;
    OsVersionRecord record = RecordOf(info);
    record.service_pack_major = static_cast<std::int16_t>(info.wServicePackMajor);
    record.service_pack_minor = static_cast<std::int16_t>(info.wServicePackMinor);
    record.suite_mask = info.wSuiteMask;
    record.product_type = info.wProductType;
    return record;
}

std::string Win32SystemInfo::Utf8FromAnsi(std::string_view bytes) {
    return Utf8FromAnsiCodePage(bytes);
}

}  // namespace parlo::win32
