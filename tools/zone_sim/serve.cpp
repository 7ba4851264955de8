/*
 * Runs zone-sim as a server of script lines: Serve makes a Player, a hidden control window and a
 * message pump, and each WM_COPYDATA sent to that window carries one line. Server::Perform parses
 * the line, checks it against the refusals for Parlo run as a process, plays it, and answers with
 * the message's result code. A `quit` line or WM_CLOSE posts the quit message; with
 * end_with_parent, the starting process's handle is also given to the pump. The exit status is 2
 * when the windows cannot be made, otherwise 1 when any played check failed and 0 when none did.
 */
#include "serve.h"

#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <string>
#include <string_view>

#include "player.h"

namespace parlo::zonesim {
namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    // Strips spaces and tabs at both ends: "  quit\t" gives "quit", and a line of only blanks
    // gives an empty view.
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

class Server {
  public:
    Server(std::ostream& out, std::ostream& err, MessagePump& pump)
        : err_(err), player_(out, pump) {}

    bool Ready() const { return player_.Ready(); }
    // 1 once any check in any line so far has failed, 0 otherwise.
    int Status() const { return player_.Failures().empty() ? 0 : 1; }

    LRESULT Perform(std::string_view line) {
        // A sender may count a terminating NUL or line break in the data; all trailing ones are
        // dropped.
        while (!line.empty() &&
               (line.back() == '\0' || line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        // Every line counts, even a quit, a refused or a blank one, so reported numbers follow the
        // order of arrival.
        ++line_number_;
        if (Trimmed(line) == "quit") {
            PostQuitMessage(0);
            return kAnswerDone;
        }
        // Execute runs the message loop while it waits, so another WM_COPYDATA can be dispatched
        // inside it; busy_ catches that nested call.
        if (busy_) {
            // One line at a time, in order; a line sent while another waits is refused.
            Report("another line is still being performed");
            return kAnswerBadLine;
        }
        std::optional<simtool::ScriptError> error;
        const std::optional<simtool::Command> command =
            simtool::ParseLine(line, kSource, line_number_, error);
        if (error) {
            err_ << error->Format() << '\n' << std::flush;
            return kAnswerBadLine;
        }
        if (!command) return kAnswerDone;  // blank or a comment
        // The server's Player is built with default options, Parlo as a process, so commands that
        // need Parlo on a thread are refused here before anything is played.
        if (const std::optional<std::string> why = Player::Refusal(*command, ParloWay::Process)) {
            Report(*why);
            return kAnswerBadLine;
        }
        busy_ = true;
        // The driver acts between its lines: each line's waits count from when it arrives.
        player_.RestartScriptTime();
        const bool held = player_.Execute(*command);
        busy_ = false;
        return held ? kAnswerDone : kAnswerFailed;
    }

  private:
    static constexpr const char* kSource = "serve";

    void Report(std::string_view why) {
        err_ << kSource << ":" << line_number_ << ": " << why << '\n' << std::flush;
    }

    std::ostream& err_;
    Player player_;
    int line_number_ = 0;
    bool busy_ = false;
};

LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Null before Serve stores the server and after it clears it, so lines that arrive then are
    // answered as bad.
    auto* server = reinterpret_cast<Server*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (msg) {
        case WM_COPYDATA: {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
            if (!server || !data || data->dwData != kServeLine) return kAnswerBadLine;
            // A null lpData reads as an empty line, whatever cbData says.
            const std::string_view line(static_cast<const char*>(data->lpData),
                                        data->lpData ? data->cbData : 0);
            return server->Perform(line);
        }
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wparam, lparam);
    }
}

// The process that started this one, to end with it; nothing when it is not a Windows process
// (started from a Unix shell under Wine) or already gone.
HANDLE OpenParentProcess() {
    // Walks a snapshot of all processes to find this process's entry and read its parent's id.
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
    const DWORD self = GetCurrentProcessId();
    DWORD parent = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == self) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    // Only SYNCHRONIZE is asked for, enough to wait on the parent; an id of 0 means no entry was
    // found.
    return parent ? OpenProcess(SYNCHRONIZE, FALSE, parent) : nullptr;
}

}  // namespace

int Serve(std::ostream& out, std::ostream& err, const ServeOptions& options) {
    // The Player, and with it the Zone windows, is made before the control window, so a failure
    // there ends with status 2 before any line can arrive.
    MessagePump pump;
    Server server(out, err, pump);
    if (!server.Ready()) {
        err << "zone-sim: the Zone client's windows cannot be made\n";
        return 2;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ControlProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kControlClass;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        err << "zone-sim: the control window cannot be made\n";
        return 2;
    }
    const HWND control = CreateWindowExW(0, kControlClass, L"zone-sim", WS_OVERLAPPED, 0, 0, 0, 0,
                                         nullptr, nullptr, wc.hInstance, nullptr);
    if (!control) {
        err << "zone-sim: the control window cannot be made\n";
        return 2;
    }
    // From here on ControlProc can reach the server.
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&server));

    const HANDLE parent = options.end_with_parent ? OpenParentProcess() : nullptr;
    // Null when the option is off or the parent could not be opened.
    pump.Watch(parent);
    pump.Run();
    if (parent) CloseHandle(parent);

    // The server is unhooked before the window is destroyed, since the server goes away when Serve
    // returns.
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    DestroyWindow(control);
    return server.Status();
}

}  // namespace parlo::zonesim
