// A window system that counts the round trips of the calls made through it: each call that
// another program's window or the window server must answer. The count stays the only state,
// so it serves the benchmarks as well as the tests.
#pragma once

#include <cstdint>

#include "platform/window_system.h"

namespace parlo {

class CountingWindowSystem : public WindowSystem {
  public:
    explicit CountingWindowSystem(WindowSystem& inner) : inner_(inner) {}

    std::uint64_t RoundTrips() const { return round_trips_; }

    std::uint64_t TreeStamp() override { return inner_.TreeStamp(); }
    void ListTopLevelWindows(std::vector<WindowHandle>& out) override {
        Count(1);
        inner_.ListTopLevelWindows(out);
    }
    WindowHandle Owner(WindowHandle window) override {
        Count(1);
        return inner_.Owner(window);
    }
    std::size_t ClassName(WindowHandle window, std::span<char> buffer) override {
        Count(1);
        return inner_.ClassName(window, buffer);
    }
    // Its length, then its text.
    std::optional<std::string> Title(WindowHandle window) override {
        Count(2);
        return inner_.Title(window);
    }
    WindowHandle FindTopLevel(std::string_view class_name) override {
        Count(1);
        return inner_.FindTopLevel(class_name);
    }
    WindowHandle FindChild(WindowHandle parent, WindowHandle after,
                           std::string_view class_name) override {
        Count(1);
        return inner_.FindChild(parent, after, class_name);
    }
    int LineCount(WindowHandle edit) override {
        Count(1);
        return inner_.LineCount(edit);
    }
    bool LineInto(WindowHandle edit, int index, int max_chars, std::string& out) override {
        Count(1);
        return inner_.LineInto(edit, index, max_chars, out);
    }
    int TextLength(WindowHandle edit) override {
        Count(1);
        return inner_.TextLength(edit);
    }
    bool TextInto(WindowHandle edit, int buffer_chars, std::string& out) override {
        Count(1);
        return inner_.TextInto(edit, buffer_chars, out);
    }
    bool SetText(WindowHandle edit, std::string_view text) override {
        Count(1);
        return inner_.SetText(edit, text);
    }
    // Key down, then key up.
    void SendEnter(WindowHandle edit) override {
        Count(2);
        inner_.SendEnter(edit);
    }

  private:
    void Count(std::uint64_t calls) { round_trips_ += calls; }

    WindowSystem& inner_;
    std::uint64_t round_trips_ = 0;
};

}  // namespace parlo
