// A zone-sim world on a thread of the test program, with windows of its own, driven like
// zone-sim.exe --serve. Messages between threads of one process are not marshalled: under Wine
// 8.0, EM_GETLINE from another process loses the caller's buffer size (the control copies at
// most 52 characters) and can kill the answering process, so tests of the line-by-line read
// use a world on a thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

#include "serve.h"
#include "support/zone_sim_server.h"

namespace parlo::win32::testing {

class ZoneSimThread final : public ZoneSimServer {
public:
    ZoneSimThread()
        : thread_([this] {
              zonesim::ServeOptions options;
              options.end_with_parent = false;
              status_ = zonesim::Serve(out_, std::cerr, options);
          }) {
        FindControl([this] { return status_ != kRunning; });
    }
    ~ZoneSimThread() override { Quit(); }
    ZoneSimThread(const ZoneSimThread&) = delete;
    ZoneSimThread& operator=(const ZoneSimThread&) = delete;

    std::string Transcript() const override { return text_.Text(); }

    int Quit() override {
        if (!thread_.joinable()) return status_;
        if (control_) Do("quit");
        control_ = nullptr;
        thread_.join();
        return status_;
    }

private:
    static constexpr int kRunning = -1;

    // The transcript, written by the world's thread and read by the test's.
    class SharedText final : public std::streambuf {
    public:
        std::string Text() const {
            const std::lock_guard<std::mutex> lock(mutex_);
            return text_;
        }

    protected:
        int_type overflow(int_type c) override {
            if (c != traits_type::eof()) {
                const std::lock_guard<std::mutex> lock(mutex_);
                text_ += traits_type::to_char_type(c);
            }
            return traits_type::not_eof(c);
        }
        std::streamsize xsputn(const char* text, std::streamsize size) override {
            const std::lock_guard<std::mutex> lock(mutex_);
            text_.append(text, static_cast<std::size_t>(size));
            return size;
        }

    private:
        mutable std::mutex mutex_;
        std::string text_;
    };

    SharedText text_;
    std::ostream out_{&text_};
    std::atomic<int> status_ = kRunning;
    std::thread thread_;
};

}  // namespace parlo::win32::testing
