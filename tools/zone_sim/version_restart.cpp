/*
 * Plays a script under the Windows version that Wine should report by starting zone-sim again.
 * VersionTheScriptSets picks Wine's name from the script's first `os` line. PlayWithVersion writes
 * that name into Wine's registry value, marks the new process through an environment variable, and
 * starts it. It then waits for that process and hands back its exit status. StartedWithVersion
 * lets the new process see the mark, so it plays the script itself instead of starting yet another
 * zone-sim.
 */
#include "version_restart.h"

#include <windows.h>

#include "parlo_driver.h"
#include "platform/win32/win32_text.h"
#include "wine_version.h"

namespace parlo::zonesim {
namespace {

// Set for the zone-sim started anew: the version it was started with.
constexpr const wchar_t* kStartedWith = L"ZONE_SIM_STARTED_WITH_VERSION";

}  // namespace

// Only the first `os` command counts. A version Wine refuses gives an empty name, not nothing.
std::optional<std::string> VersionTheScriptSets(const simtool::ParsedScript& script) {
    for (const simtool::Command& c : script.commands) {
        if (c.op == simtool::Op::Os) return ChooseWineVersion(c.os, c.os_named).name;
    }
    return std::nullopt;
}

bool StartedWithVersion(const std::string& name) {
    wchar_t value[32] = {};
    // GetEnvironmentVariableW gives 0 when the variable is absent, and the size it needs (32 or
    // more) when the value does not fit. Only a value that fit is compared.
    const DWORD length = GetEnvironmentVariableW(kStartedWith, value, 32);
    return length > 0 && length < 32 && win32::Utf8(value) == name;
}

int PlayWithVersion(const std::string& name, const std::filesystem::path& script,
                    const PlayOptions& options, std::ostream& err) {
    WineVersionSetting version;
    // The registry value stays set until `version` goes out of scope after the wait. Its
    // destructor then puts back what was there.
    if (!version.Set(name)) {
        err << "zone-sim: Wine's version could not be set to " << name << '\n';
        return 2;
    }
    std::wstring command_line =
        Quote((ProgramFolder() / L"zone-sim.exe").wstring()) + L" --in-process";
    if (!options.dir.empty()) command_line += L" --dir " + Quote(options.dir.wstring());
    command_line += L" " + Quote(script.wstring());

    // The new zone-sim ends with this one: a job that is closed ends its processes.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job)
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // With inheritance on in CreateProcessW, the new process writes to this one's standard
    // handles.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info{};
    // The environment is copied into the child when it is created, so the mark is set just around
    // the call and cleared after it. Processes started later do not carry it.
    SetEnvironmentVariableW(kStartedWith, win32::Wide(name).c_str());
    // Started suspended, so it is in the kill-on-close job before it runs anything.
    const BOOL started = CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE,
                                        CREATE_SUSPENDED, nullptr, nullptr, &startup, &info);
    SetEnvironmentVariableW(kStartedWith, nullptr);
    if (!started) {
        err << "zone-sim: could not start zone-sim anew (error " << GetLastError() << ")\n";
        if (job) CloseHandle(job);
        return 2;
    }
    if (job) AssignProcessToJobObject(job, info.hProcess);
    ResumeThread(info.hThread);
    WaitForSingleObject(info.hProcess, INFINITE);
    // 2 is the status for a zone-sim that could not be started.
    DWORD status = 2;
    GetExitCodeProcess(info.hProcess, &status);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    if (job) CloseHandle(job);
    return static_cast<int>(status);
}

}  // namespace parlo::zonesim
