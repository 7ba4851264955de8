#include "app/win32/options_view.h"

#include <windowsx.h>

#include <algorithm>

#include "app/win32/app_windows.h"
#include "app/win32/dpi.h"
#include "app/win32/view_controls.h"
#include "engine/program.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/window_object.h"

namespace parlo::win32 {

OptionsView::~OptionsView() {
    Destroy();
}

void OptionsView::Destroy() {
    if (!window_) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    window_ = nullptr;
    DestroyControls();
}

void OptionsView::DestroyControls() {
    if (window_) {
        while (HWND child = GetWindow(window_, GW_CHILD)) DestroyWindow(child);
    }
    ok_ = list_ = last_focus_ = nullptr;
    checks_.clear();
    texts_.clear();
    buttons_.clear();
    shown_rows_.clear();
    if (font_) DeleteObject(font_);
    font_ = nullptr;
}

int OptionsView::Scale(int length) const {
    return Scaled(length, dpi_);
}

OptionsWindow& OptionsView::Model() const {
    return program_.OptionsWindowModel();
}

LRESULT CALLBACK OptionsView::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* view = WindowObject<OptionsView>(hwnd, message, lparam);
    if (view && view->window_ == hwnd) return view->Handle(message, wparam, lparam);
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT OptionsView::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wparam) == IDCANCEL) {
                program_.CloseOptions();  // Cancel and Escape do what the close box does
            } else if (!syncing_) {
                OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
            }
            return 0;
        case DM_GETDEFID:
            return MAKELRESULT(kStartStopId, DC_HASDEFID);  // Enter presses OK
        case WM_NEXTDLGCTL:
            FocusControl(LOWORD(lparam) ? reinterpret_cast<HWND>(wparam)
                                        : GetNextDlgTabItem(window_, GetFocus(), wparam != 0));
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wparam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(window_, focus)) last_focus_ = focus;
            } else {
                FocusControl(last_focus_);
            }
            return 0;
        case WM_DPICHANGED:
            if (ok_) {
                const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
                DestroyControls();
                dpi_ = HIWORD(wparam);
                SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
                Layout(false);
                Sync();
                FocusControl(nullptr);
            }
            return 0;
        case WM_CLOSE:
            program_.CloseOptions();
            return 0;
        default:
            return DefWindowProcW(window_, message, wparam, lparam);
    }
}

void OptionsView::OnCommand(int id, int code, HWND control) {
    const int checks = static_cast<int>(checks_.size());
    const int texts = static_cast<int>(texts_.size());
    if (id == kStartStopId && code == BN_CLICKED) {
        program_.PressOptionsOk();
    } else if (id >= kFirstCheckId && id < kFirstCheckId + checks && code == BN_CLICKED) {
        program_.ClickOptionsCheck(id - kFirstCheckId);
    } else if (id >= kFirstButtonId && id < kFirstButtonId + 2 && code == BN_CLICKED) {
        program_.PressOptionsButton(id - kFirstButtonId);
    } else if (id >= kFirstTextId && id < kFirstTextId + texts && code == EN_CHANGE) {
        const auto box = static_cast<std::size_t>(id - kFirstTextId);
        syncing_ = true;
        const std::optional<std::string> accepted = TakeEdit(control, Model().texts[box]);
        syncing_ = false;
        if (!accepted) return;
        program_.PasteOptionsText(static_cast<int>(box), *accepted);
        // The box holds what the model accepted.
        syncing_ = true;
        SetBoxTextIfChanged(control, Model().texts[box].text);
        syncing_ = false;
    } else if (id == kListId && code == LBN_SELCHANGE) {
        program_.SelectOptionsRow(static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)));
    }
}

void OptionsView::FocusControl(HWND control) {
    last_focus_ = FocusUsable(window_, control, ok_);
}

SIZE OptionsView::Measure(const std::string& text) const {
    return MeasureText(window_, font_, text);
}

HWND OptionsView::AddControl(const wchar_t* window_class, const std::string& text, DWORD style,
                             int id, int x, int y, int width, int height, DWORD ex_style) {
    return AddChildControl(window_, font_, window_class, text, style, id, x, y, width, height,
                           ex_style);
}

void OptionsView::Create() {
    // Made on the monitor where the user chose it, so that it is made at that one's DPI.
    const DWORD at = GetMessagePos();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(
        MonitorFromPoint(POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)}, MONITOR_DEFAULTTONEAREST),
        &monitor);
    window_ = CreateWindowExW(
        WS_EX_CONTROLPARENT, kOptionsWindowClass, Wide(Model().caption).c_str(),
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, monitor.rcWork.left, monitor.rcWork.top, 400, 300,
        nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window_) return;
    Model().handle = FromHwnd(window_);
    dpi_ = DpiOf(window_);
    Layout(true);
}

void OptionsView::Layout(bool centre) {
    const OptionsWindow& w = Model();
    if (!font_) font_ = MessageFontFor(dpi_);
    if (!font_) font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // Every length below is given at 96 DPI and drawn at the window's.
    const int kMargin = Scale(10), kGap = Scale(6), kInset = Scale(10);
    const int line = Measure("Xg").cy;
    const int label_height = line + Scale(2);
    const int box_height = line + Scale(8);
    const int button_height = line + Scale(12);
    const int tick_height = line + Scale(6);
    const int tick_indent = MetricFor(SM_CXMENUCHECK, dpi_) + Scale(10);
    const auto digits_width = [&](const TextBox& box) {
        return Measure(std::string(static_cast<std::size_t>(std::max(box.max_length, 1)), '0')).cx +
               Scale(16);
    };

    // The widest thing decides the width; nothing is cut.
    int width = Scale(340);
    for (const std::string& text : w.description)
        width = std::max<int>(width, Measure(text).cx + 2 * kInset);
    for (const CheckBox& box : w.checks)
        width = std::max<int>(width, Measure(box.caption).cx + tick_indent + 2 * kInset);
    for (const TextBox& box : w.texts)
        width = std::max<int>(width, Measure(box.label).cx + digits_width(box) + 2 * kInset);
    width = std::max<int>(width, Measure(w.ignored.heading).cx + 2 * kInset);
    width = std::max<int>(width, Measure(w.games_note).cx + 2 * kInset);
    for (const Button& b : w.buttons)
        width = std::max<int>(width, 2 * (Measure(b.caption).cx + Scale(24)) + kGap + 2 * kInset);
    width = std::min(width, Scale(620));

    int y = kMargin;
    const int x = kMargin, inner_x = x + kInset, inner_width = width - 2 * kInset;
    const auto group = [&](const std::string& caption, int top, int bottom) {
        HWND frame = AddControl(L"BUTTON", caption, BS_GROUPBOX, -1, x, top, width, bottom - top);
        SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    };
    const auto check = [&](std::size_t i) {
        checks_[i] =
            AddControl(L"BUTTON", w.checks[i].caption, BS_CHECKBOX | WS_TABSTOP | WS_GROUP,
                       kFirstCheckId + static_cast<int>(i), inner_x, y, inner_width, tick_height);
        y += tick_height;
    };
    // A number box with its label after it ("5 lines at once").
    const auto number = [&](std::size_t i) {
        const TextBox& box = w.texts[i];
        const int box_width = digits_width(box);
        texts_[i] =
            AddControl(L"EDIT", box.text, WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL | ES_NUMBER,
                       kFirstTextId + static_cast<int>(i), inner_x + tick_indent, y, box_width,
                       box_height, WS_EX_CLIENTEDGE);
        SendMessageW(texts_[i], EM_LIMITTEXT, static_cast<WPARAM>(box.max_length), 0);
        AddControl(L"STATIC", box.label, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, -1,
                   inner_x + tick_indent + box_width, y, inner_width - tick_indent - box_width,
                   box_height);
        y += box_height + Scale(2);
    };
    checks_.assign(w.checks.size(), nullptr);
    texts_.assign(w.texts.size(), nullptr);

    if (!w.description.empty()) {
        const int top = y;
        y += line + kGap;
        for (const std::string& text : w.description) {
            AddControl(L"STATIC", text.substr(std::min(text.find_first_not_of(' '), text.size())),
                       SS_LEFT | SS_NOPREFIX, -1, inner_x, y, inner_width, label_height);
            y += label_height;
        }
        y += kGap + Scale(2);
        group("What are the Options?", top, y);
        y += kGap;
    }

    int top = y;
    y += line + kGap;
    check(OptionsWindow::kPacingBox);
    number(OptionsWindow::kBurstText);
    number(OptionsWindow::kSecondsText);
    y += kGap;
    group("My posts", top, y);
    y += kGap;

    top = y;
    y += line + kGap;
    number(OptionsWindow::kCooldownText);
    y += Scale(4);
    const TextBox& name = w.texts[OptionsWindow::kNameText];
    AddControl(L"STATIC", name.label, SS_LEFT | SS_NOPREFIX, -1, inner_x, y, inner_width,
               label_height);
    y += label_height;
    texts_[OptionsWindow::kNameText] =
        AddControl(L"EDIT", name.text, WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                   kFirstTextId + static_cast<int>(OptionsWindow::kNameText), inner_x, y,
                   inner_width, box_height, WS_EX_CLIENTEDGE);
    // The control counts UTF-16 units, the model characters: enough units for the characters.
    SendMessageW(texts_[OptionsWindow::kNameText], EM_LIMITTEXT,
                 static_cast<WPARAM>(name.max_length * kUnitsPerCharacter), 0);
    y += box_height + kGap;
    const int each = (inner_width - kGap) / 2;
    for (std::size_t i = 0; i < w.buttons.size() && i < 2; ++i) {
        buttons_.push_back(
            AddControl(L"BUTTON", w.buttons[i].caption, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
                       kFirstButtonId + static_cast<int>(i),
                       inner_x + static_cast<int>(i) * (each + kGap), y, each, button_height));
    }
    y += button_height + kGap;
    AddControl(L"STATIC", w.ignored.heading, SS_LEFT | SS_NOPREFIX, -1, inner_x, y, inner_width,
               label_height);
    y += label_height;
    const int list_height = 6 * (line + Scale(2)) + Scale(4);
    list_ = AddControl(
        L"LISTBOX", "",
        WS_TABSTOP | WS_GROUP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
        kListId, inner_x, y, inner_width, list_height, WS_EX_CLIENTEDGE);
    y += list_height + kGap + Scale(2);
    group("Players", top, y);
    y += kGap;

    top = y;
    y += line + kGap;
    AddControl(L"STATIC", w.games_note, SS_LEFT | SS_NOPREFIX, -1, inner_x, y, inner_width,
               label_height);
    y += label_height + Scale(2);
    for (std::size_t i = OptionsWindow::kAllTimeScoresBox;
         i <= OptionsWindow::kForgivingAnswersBox; ++i)
        check(i);
    y += kGap;
    group(w.games_heading, top, y);
    y += kGap;

    // Start at logon, and any choice added after the games'.
    top = y;
    y += line + kGap;
    check(OptionsWindow::kStartAtLogonBox);
    for (std::size_t i = OptionsWindow::kForgivingAnswersBox + 1; i < w.checks.size(); ++i)
        check(i);
    y += kGap;
    group("More", top, y);
    y += kGap;

    // OK and Cancel at the bottom right, as in the system's own dialogs.
    const int button_width =
        std::max<int>(Scale(88), std::max(Measure(w.ok.caption).cx, Measure(w.cancel.caption).cx) +
                                     Scale(40));
    const int buttons_y = y + Scale(2), right = x + width;
    ok_ = AddControl(L"BUTTON", w.ok.caption, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
                     kStartStopId, right - 2 * button_width - kGap, buttons_y, button_width,
                     button_height + Scale(4));
    // Its identifier is the one Escape sends: both drop what was not applied.
    AddControl(L"BUTTON", w.cancel.caption, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, IDCANCEL,
               right - button_width, buttons_y, button_width, button_height + Scale(4));
    y += button_height + Scale(4) + kMargin + Scale(2);

    const SIZE outer = FrameSize(window_, SIZE{width + 2 * kMargin, y}, dpi_);
    PlaceWindow(window_, outer, centre);
}

void OptionsView::Sync() {
    OptionsWindow& w = Model();
    if (!w.loaded) {
        Destroy();
        w.handle = 0;
        return;
    }
    if (!window_ && !w.visible) return;
    syncing_ = true;
    if (!window_) Create();
    if (!window_) {
        syncing_ = false;
        return;
    }
    for (std::size_t i = 0; i < checks_.size() && i < w.checks.size(); ++i) {
        SendMessageW(checks_[i], BM_SETCHECK, w.checks[i].ticked ? BST_CHECKED : BST_UNCHECKED, 0);
        SetEnabled(checks_[i], w.checks[i].enabled);
    }
    for (std::size_t i = 0; i < texts_.size() && i < w.texts.size(); ++i) {
        SetTextIfChanged(texts_[i], w.texts[i].text);
        SetEnabled(texts_[i], w.texts[i].enabled);
    }
    ShowListRows(list_, font_, w.ignored.rows, shown_rows_);
    if (SendMessageW(list_, LB_GETCURSEL, 0, 0) != w.ignored.selected)
        SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(w.ignored.selected), 0);
    syncing_ = false;

    const bool shown = IsWindowVisible(window_) != 0;
    if (w.visible && (!shown || w.show_requests != shown_requests_)) {
        if (!shown) ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
        FocusControl(shown ? last_focus_ : nullptr);
    } else if (!w.visible && shown) {
        ShowWindow(window_, SW_HIDE);
    }
    shown_requests_ = w.show_requests;
}

}  // namespace parlo::win32
