#include "wine_version.h"

#include <windows.h>

#include <array>
#include <cstdint>

namespace parlo::zonesim {
namespace {

constexpr wchar_t kKey[] = L"Software\\Wine";
constexpr wchar_t kValue[] = L"Version";

constexpr std::uint32_t kPlatformWindows = 1;  // 95, 98, Me
constexpr std::uint32_t kPlatformNt = 2;

struct KnownVersion {
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t platform;
    std::string_view name;
};

// Wine's version names. Without a manifest that names Windows 10, Wine reports "win10" as 6.2,
// as Windows itself does.
constexpr std::array<KnownVersion, 12> kKnown = {{
    {4, 0, kPlatformWindows, "win95"},
    {4, 0, kPlatformNt, "nt40"},
    {4, 10, kPlatformWindows, "win98"},
    {4, 90, kPlatformWindows, "winme"},
    {5, 0, kPlatformNt, "win2k"},
    {5, 1, kPlatformNt, "winxp"},
    {5, 2, kPlatformNt, "win2003"},
    {6, 0, kPlatformNt, "vista"},
    {6, 1, kPlatformNt, "win7"},
    {6, 2, kPlatformNt, "win8"},
    {6, 3, kPlatformNt, "win81"},
    {10, 0, kPlatformNt, "win10"},
}};

// What the parser fills in for the fields a script does not name.
bool OnlyVersionNamed(const OsVersionRecord& r) {
    return r.build == 2600 && r.csd.empty() && r.service_pack_major == 0 &&
           r.service_pack_minor == 0 && r.suite_mask == 0 && r.product_type == 1;
}

std::optional<std::wstring> ReadValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring value(64, L'\0');
    DWORD type = 0;
    DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    const LSTATUS status = RegQueryValueExW(key, kValue, nullptr, &type,
                                            reinterpret_cast<BYTE*>(value.data()), &bytes);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return value;
}

bool WriteValue(const std::optional<std::wstring>& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    LSTATUS status = ERROR_SUCCESS;
    if (value) {
        const DWORD bytes = static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t));
        status = RegSetValueExW(key, kValue, 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(value->c_str()), bytes);
    } else {
        status = RegDeleteValueW(key, kValue);
        if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

}  // namespace

bool RunningUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

WineVersionChoice ChooseWineVersion(const OsVersionRecord& wanted) {
    const std::string version = std::to_string(wanted.major) + "." + std::to_string(wanted.minor);
    if (!OnlyVersionNamed(wanted)) {
        return {{},
                "Wine reports the build, service pack, suite and product of each version itself: "
                "only MAJOR.MINOR (and the platform of 4.0) can be chosen"};
    }
    for (const KnownVersion& k : kKnown) {
        if (k.major != wanted.major || k.minor != wanted.minor) continue;
        // The parser's default platform is NT's; it only decides between 95 and NT 4.0.
        const bool platform_fits =
            wanted.platform == k.platform ||
            (wanted.platform == kPlatformNt && !(k.major == 4 && k.minor == 0));
        if (platform_fits) return {std::string(k.name), {}};
    }
    return {
        {},
        "Wine has no name for Windows " + version + " platform " + std::to_string(wanted.platform)};
}

bool WineVersionSetting::Set(std::string_view name) {
    if (!changed_) original_ = ReadValue();
    changed_ = true;
    return WriteValue(std::wstring(name.begin(), name.end()));
}

void WineVersionSetting::Restore() {
    if (!changed_) return;
    WriteValue(original_);
    changed_ = false;
    original_.reset();
}

}  // namespace parlo::zonesim
