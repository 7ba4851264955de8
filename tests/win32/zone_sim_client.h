// Serves a zone-sim world, in a zone-sim.exe --serve process or on a thread of this program,
// and drives it line by line, keeping its transcript.
//
// Under Wine 8.0 a process that answers EM_GETLINE from another process gets an undefined size
// (the control copies at most 52 characters) and may die sending back its answer; a world on a
// thread of the reading program answers it like Windows does.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <thread>

namespace parlo::wintest {

class ZoneSimClient {
  public:
    // How long one line may take (a `wait` line is given its own duration on top).
    static constexpr unsigned kLineTimeoutMs = 30000;

    ZoneSimClient() = default;
    ~ZoneSimClient();
    ZoneSimClient(const ZoneSimClient&) = delete;
    ZoneSimClient& operator=(const ZoneSimClient&) = delete;

    // Starts the server and waits for its control window; false when it does not come up.
    bool Start(const std::wstring& exe_path);
    // The same world on a thread of this process, with windows of its own.
    bool StartOnThread();

    // Sends one script line: 1 done or held, 0 a check failed, 2 a bad line, -1 no answer.
    // The call waits for the answer; the calling thread's windows still get sent messages
    // meanwhile, but not posted ones (timers, typed keys).
    int Send(std::string_view utf8_line);

    // Sends "quit" and waits for the end; the exit status, or -1 when it did not end.
    int Quit();

    // Everything the server printed so far.
    std::string Transcript();
    bool TranscriptHas(std::string_view text) {
        return Transcript().find(text) != std::string::npos;
    }

  private:
    // The transcript, written by the server's thread and read by this one.
    class SharedText : public std::streambuf {
      public:
        void Append(const char* text, std::size_t size);
        std::string Text();

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize size) override;

      private:
        std::mutex mutex_;
        std::string text_;
    };

    bool WaitForControl(const std::function<bool()>& gone);
    void ReadOutput(HANDLE pipe);

    PROCESS_INFORMATION process_{};
    std::thread server_;
    std::atomic<int> server_status_ = -1;
    HWND control_ = nullptr;
    std::thread reader_;
    SharedText transcript_;
    std::ostream transcript_stream_{&transcript_};
};

}  // namespace parlo::wintest
