/*
 * Chooses the version name Wine should report and sets it in the registry. ChooseWineVersion looks
 * only at the table's records with the wanted MAJOR.MINOR, in table order. Mismatch compares just
 * the fields the script named. The first record with no mismatch wins; otherwise the first
 * mismatch becomes the refusal. WineVersionSetting saves the registry value on its first Set and
 * writes it back, or deletes it, on Restore or destruction.
 */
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

// Mismatch compares each field against the matching field of OsVersionRecord. Only `name` is
// written to the registry.
struct WineRecord {
    std::string_view name;
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t build;
    std::uint32_t platform;
    std::string_view csd;
    std::int16_t service_pack_major;
    std::int16_t service_pack_minor;
    std::uint16_t suite_mask;
    std::uint8_t product_type;
};

// Wine's version names and the whole record Wine 8 reports for each to a program with parlo.exe's
// manifest (measured: its "win7" says server and "win2008r2" workstation). Where two names share
// MAJOR.MINOR and the script names nothing else, the first is taken: NT 4.0 before Windows 95,
// as the script's default platform is NT's.
constexpr std::array<WineRecord, 19> kKnown = {{
    {"win20", 2, 0, 0, 0, "Win32s 1.3", 0, 0, 0, 0},
    {"win30", 3, 0, 0, 0, "Win32s 1.3", 0, 0, 0, 0},
    {"win31", 3, 10, 0, 0, "Win32s 1.3", 0, 0, 0, 0},
    {"nt351", 3, 51, 1057, kPlatformNt, "Service Pack 5", 5, 0, 0, 1},
    {"nt40", 4, 0, 1381, kPlatformNt, "Service Pack 6a", 6, 0, 0, 1},
    {"win95", 4, 0, 67109814, kPlatformWindows, "", 0, 0, 0, 0},
    {"win98", 4, 10, 67766446, kPlatformWindows, " A ", 0, 0, 0, 0},
    {"winme", 4, 90, 73010104, kPlatformWindows, " ", 0, 0, 0, 0},
    {"win2k", 5, 0, 2195, kPlatformNt, "Service Pack 4", 4, 0, 0, 1},
    {"winxp", 5, 1, 2600, kPlatformNt, "Service Pack 3", 3, 0, 0x100, 1},
    {"winxp64", 5, 2, 3790, kPlatformNt, "Service Pack 2", 2, 0, 0x100, 1},
    {"win2003", 5, 2, 3790, kPlatformNt, "Service Pack 2", 2, 0, 0x100, 3},
    {"vista", 6, 0, 6002, kPlatformNt, "Service Pack 2", 2, 0, 0x100, 1},
    {"win2008", 6, 0, 6002, kPlatformNt, "Service Pack 2", 2, 0, 0x100, 3},
    {"win7", 6, 1, 7601, kPlatformNt, "Service Pack 1", 1, 0, 0x100, 3},
    {"win2008r2", 6, 1, 7601, kPlatformNt, "Service Pack 1", 1, 0, 0x100, 1},
    {"win8", 6, 2, 9200, kPlatformNt, "", 0, 0, 0x100, 1},
    {"win81", 6, 3, 9600, kPlatformNt, "", 0, 0, 0x100, 1},
    {"win10", 10, 0, 18362, kPlatformNt, "", 0, 0, 0x100, 1},
}};

// The first named field whose value Wine's record does not have, with Wine's value; empty when
// there is none.
std::string Mismatch(const OsVersionRecord& wanted, const std::vector<std::string>& named,
                     const WineRecord& wine) {
    // Fields are checked in the order the script named them, and the first differing one is
    // reported. A named field that is not one of the six never counts as a mismatch. For example,
    // named {"build"} with 6.1 build 7600 gives "build 7601" for win7.
    for (const std::string& field : named) {
        std::string value;
        if (field == "platform" && wanted.platform != wine.platform) {
            value = std::to_string(wine.platform);
        } else if (field == "build" && wanted.build != wine.build) {
            value = std::to_string(wine.build);
        } else if (field == "csd" && wanted.csd != wine.csd) {
            // The quotes keep `value` non-empty when Wine's csd is empty. Without them that
            // mismatch would go unreported.
            value.append(1, '"').append(wine.csd).append(1, '"');
        } else if (field == "sp" && (wanted.service_pack_major != wine.service_pack_major ||
                                     wanted.service_pack_minor != wine.service_pack_minor)) {
            value = std::to_string(wine.service_pack_major) + "." +
                    std::to_string(wine.service_pack_minor);
        } else if (field == "suite" && wanted.suite_mask != wine.suite_mask) {
            value = std::to_string(wine.suite_mask);
        } else if (field == "product" && wanted.product_type != wine.product_type) {
            value = std::to_string(wine.product_type);
        }
        if (!value.empty()) return field + " " + value;
    }
    return {};
}

// The buffer holds 64 characters, and a longer value fails the query and reads as nothing. A value
// that is absent, or is not REG_SZ, also reads as nothing.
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
    // `bytes` is the size stored, which may or may not include a terminator. Trailing nulls are
    // trimmed either way.
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return value;
}

// Nothing deletes the value, so a setting that was absent is restored as absent. An already-absent
// value counts as success. The key is created when missing.
bool WriteValue(const std::optional<std::wstring>& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    LSTATUS status = ERROR_SUCCESS;
    if (value) {
        // The size includes the terminating null, as REG_SZ data carries it.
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
    // Only Wine's ntdll exports wine_get_version.
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

WineVersionChoice ChooseWineVersion(const OsVersionRecord& wanted,
                                    const std::vector<std::string>& named) {
    const std::string version = std::to_string(wanted.major) + "." + std::to_string(wanted.minor);
    std::string mismatch;
    // Order decides ties. For 4.0 with nothing named, nt40 is taken. With platform 1 named, nt40
    // mismatches ("platform 2") and win95 is taken.
    for (const WineRecord& k : kKnown) {
        if (k.major != wanted.major || k.minor != wanted.minor) continue;
        const std::string differs = Mismatch(wanted, named, k);
        if (differs.empty()) return {std::string(k.name), {}};
        // Only the first record's mismatch is kept for the refusal.
        if (mismatch.empty()) mismatch = "Wine's " + std::string(k.name) + " reports " + differs;
    }
    if (!mismatch.empty()) return {{}, mismatch + ", and no version of Wine has that record"};
    return {{}, "Wine has no version " + version};
}

bool WineVersionSetting::Set(std::string_view name) {
    // The original is saved only on the first Set, so a second Set does not save this object's own
    // earlier write. `changed_` is set even if the write fails, so Restore still writes back.
    if (!changed_) original_ = ReadValue();
    changed_ = true;
    // Each byte is widened on its own, which suits the table's ASCII names.
    return WriteValue(std::wstring(name.begin(), name.end()));
}

// Restoring a second time does nothing until the next Set.
void WineVersionSetting::Restore() {
    if (!changed_) return;
    WriteValue(original_);
    changed_ = false;
    original_.reset();
}

}  // namespace parlo::zonesim
