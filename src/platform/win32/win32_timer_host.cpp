#include "platform/win32/win32_timer_host.h"

namespace parlo::win32 {

namespace {
constexpr const char* kWindowClass = "ParloTimerWindow";
}

Win32TimerHost::Win32TimerHost() {
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].interval = kInitialIntervalsMs[i];
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance;
    window_class.lpszClassName = kWindowClass;
    RegisterClassA(&window_class);  // fails harmlessly when a second host registers it again
    window_ = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                              nullptr);
    if (window_) SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32TimerHost::~Win32TimerHost() {
    if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK Win32TimerHost::WindowProc(HWND hwnd, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
    if (message == WM_TIMER && wparam >= 1 && wparam <= static_cast<WPARAM>(kTimerCount)) {
        auto* host = reinterpret_cast<Win32TimerHost*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        const auto id = static_cast<TimerId>(wparam);
        // A tick already queued when its timer was stopped is dropped.
        if (host && host->SlotOf(id).enabled && host->handler_) host->handler_(id);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

void Win32TimerHost::SetTickHandler(std::function<void(TimerId)> handler) {
    handler_ = std::move(handler);
}

void Win32TimerHost::Arm(TimerId id) {
    if (window_)
        SetTimer(window_, static_cast<UINT_PTR>(id), static_cast<UINT>(SlotOf(id).interval),
                 nullptr);
}

void Win32TimerHost::Enable(TimerId id) {
    Slot& slot = SlotOf(id);
    if (slot.enabled) return;
    slot.enabled = true;
    Arm(id);
}

void Win32TimerHost::Disable(TimerId id) {
    Slot& slot = SlotOf(id);
    if (!slot.enabled) return;
    slot.enabled = false;
    if (window_) KillTimer(window_, static_cast<UINT_PTR>(id));
}

bool Win32TimerHost::IsEnabled(TimerId id) const { return SlotOf(id).enabled; }

void Win32TimerHost::SetInterval(TimerId id, int milliseconds) {
    Slot& slot = SlotOf(id);
    if (milliseconds <= 0 || slot.interval == milliseconds) return;
    slot.interval = milliseconds;
    if (slot.enabled) Arm(id);
}

int Win32TimerHost::Interval(TimerId id) const { return SlotOf(id).interval; }

void Win32TimerHost::Pause(int milliseconds) {
    if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
}

std::int64_t Win32TimerHost::NowMs() const {
    LARGE_INTEGER counter{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return counter.QuadPart / (frequency.QuadPart / 1000);
}

}  // namespace parlo::win32
