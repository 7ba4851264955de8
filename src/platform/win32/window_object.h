// The object behind a window of ours: handed to CreateWindowEx as its last argument, kept in
// the window at WM_NCCREATE, and found again at every later message.
#pragma once

#include <windows.h>

namespace parlo::win32 {

template <typename T>
T* WindowObject(HWND hwnd, UINT message, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace parlo::win32
