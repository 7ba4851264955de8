/*
 * Drives a zone-sim world that runs either as a child process started with --serve, whose standard
 * output a reader thread copies from a pipe, or as Serve on a thread of this program, writing
 * through a stream into the same mutex-guarded transcript. Both ways wait for the control window
 * by its class; Send then carries each script line as WM_COPYDATA and takes the message result as
 * the answer. Quit sends "quit", drops the window handle and waits for the thread or process. The
 * destructor quits whatever still runs, ends a process that outlives the wait, then joins the
 * reader and closes the handles.
 */
#include "zone_sim_client.h"

#include <chrono>
#include <iostream>

#include "serve.h"

namespace parlo::wintest {

void ZoneSimClient::SharedText::Append(const char* text, std::size_t size) {
    const std::lock_guard<std::mutex> lock(mutex_);
    text_.append(text, size);
}

std::string ZoneSimClient::SharedText::Text() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return text_;
}

// No put area is set, so each character written reaches Append at once, under the same lock that
// Text takes; eof is not stored, and not_eof tells the stream the write succeeded.
ZoneSimClient::SharedText::int_type ZoneSimClient::SharedText::overflow(int_type c) {
    if (c != traits_type::eof()) {
        const char ch = traits_type::to_char_type(c);
        Append(&ch, 1);
    }
    return traits_type::not_eof(c);
}

std::streamsize ZoneSimClient::SharedText::xsputn(const char* text, std::streamsize size) {
    Append(text, static_cast<std::size_t>(size));
    return size;
}

ZoneSimClient::~ZoneSimClient() {
    if (server_.joinable()) {
        Quit();
        if (server_.joinable()) server_.detach();  // it never answered; the process ends anyway
    }
    if (process_.hProcess) {
        // Quit waits up to 10 seconds; only a process still running after that is terminated, with
        // exit status 3.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) Quit();
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 3);
    }
    // The child holds the only write end of the pipe, so ReadOutput ends only once the process has
    // gone; joining before the checks above could block.
    if (reader_.joinable()) reader_.join();
    if (process_.hProcess) CloseHandle(process_.hProcess);
    if (process_.hThread) CloseHandle(process_.hThread);
}

// Polls every 20 ms for up to 30 seconds; gone stops the wait early when the server ended before
// making its window. On failure control_ is left null, so Send answers -1.
bool ZoneSimClient::WaitForControl(const std::function<bool()>& gone) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        control_ = FindWindowW(zonesim::kControlClass, nullptr);
        if (control_) return true;
        if (gone()) return false;
        Sleep(20);
    }
    return false;
}

bool ZoneSimClient::Start(const std::wstring& exe_path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return false;
    // Only the write end goes to the child; if the child inherited the read end, the pipe would
    // never report its end.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // Standard input and standard error are passed through; only standard output is captured.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = write_end;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = L"\"" + exe_path + L"\" --serve";
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process_);
    // With this copy closed, ReadFile sees the end of the pipe as soon as the child exits.
    CloseHandle(write_end);
    if (!started) {
        CloseHandle(read_end);
        process_ = {};
        return false;
    }
    // The reader starts before the wait, so the child cannot block on a full pipe while its window
    // comes up.
    reader_ = std::thread([this, read_end] { ReadOutput(read_end); });
    return WaitForControl(
        [this] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; });
}

bool ZoneSimClient::StartOnThread() {
    server_ = std::thread([this] {
        zonesim::ServeOptions options;
        options.end_with_parent = false;
        // This stays -1 while Serve runs, which is the gone test below.
        server_status_ = zonesim::Serve(transcript_stream_, std::cerr, options);
    });
    // The status is written before the thread ends; it is read only after join.
    return WaitForControl([this] { return server_status_ != -1; });
}

void ZoneSimClient::ReadOutput(HANDLE pipe) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        transcript_.Append(buffer, got);
    CloseHandle(pipe);
}

// The line goes as its bytes with no terminating zero, e.g. "quit" gives cbData 4. A failed send
// or one past kLineTimeoutMs gives -1; otherwise the message result is the answer.
int ZoneSimClient::Send(std::string_view utf8_line) {
    if (!control_) return -1;
    COPYDATASTRUCT data{};
    data.dwData = zonesim::kServeLine;
    data.cbData = static_cast<DWORD>(utf8_line.size());
    data.lpData = const_cast<char*>(utf8_line.data());
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(control_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                             kLineTimeoutMs, &answer))
        return -1;
    return static_cast<int>(answer);
}

// control_ is cleared so that later Sends return -1. A process that does not end within 10 seconds
// gives -1, and its reader is left running.
int ZoneSimClient::Quit() {
    Send("quit");
    control_ = nullptr;
    if (server_.joinable()) {
        server_.join();
        return server_status_;
    }
    if (!process_.hProcess) return -1;
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) return -1;
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    if (reader_.joinable()) reader_.join();
    return static_cast<int>(status);
}

std::string ZoneSimClient::Transcript() {
    return transcript_.Text();
}

}  // namespace parlo::wintest
