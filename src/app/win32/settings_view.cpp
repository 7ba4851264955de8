#include "app/win32/settings_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>

#include "app/win32/app_art.h"
#include "app/win32/view_controls.h"
#include "engine/program.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/window_object.h"

namespace parlo::win32 {

namespace {


constexpr std::string_view kRoomHeading = "Target Window";

// Description lines are drawn alike, whatever blanks their text begins or ends with.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

SettingsView::SettingsView(Program& program, BotId bot, const DpiCalls& dpi)
    : program_(program), bot_(bot), dpi_calls_(dpi) {}

SettingsView::~SettingsView() {
    Destroy();
}

void SettingsView::Destroy() {
    if (!window_) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    RemovePropW(window_, kBotProperty);
    DestroyWindow(window_);
    window_ = nullptr;
    DestroyControls();
    if (icon_) DestroyIcon(icon_);
    icon_ = nullptr;
}

void SettingsView::DestroyControls() {
    if (window_) {
        while (HWND child = GetWindow(window_, GW_CHILD)) DestroyWindow(child);
    }
    start_stop_ = list_ = last_focus_ = nullptr;
    std::fill(std::begin(options_), std::end(options_), nullptr);
    std::fill(std::begin(texts_), std::end(texts_), nullptr);
    checks_.clear();
    buttons_.clear();
    shown_rows_.clear();
    if (font_) DeleteObject(font_);
    font_ = nullptr;
}

int SettingsView::Scale(int length) const {
    return Scaled(length, dpi_);
}

SettingsWindow& SettingsView::Model() const { return program_.FindBot(bot_)->Window(); }

LRESULT CALLBACK SettingsView::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* view = WindowObject<SettingsView>(hwnd, message, lparam);
    if (view && view->window_ == hwnd) return view->Handle(message, wparam, lparam);
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT SettingsView::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wparam) == IDCANCEL) {
                // Escape does what the close box does.
                program_.CloseWindow(bot_);
            } else if (!syncing_) {
                OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
            }
            return 0;
        case DM_GETDEFID:
            // Enter presses START/STOP, the button drawn as the default.
            return MAKELRESULT(kStartStopId, DC_HASDEFID);
        case WM_NEXTDLGCTL:
            MoveFocus(wparam, lparam);
            return 0;
        case WM_ACTIVATE:
            // Made active again, the window gives the focus back to the control that had it.
            if (LOWORD(wparam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(window_, focus)) last_focus_ = focus;
            } else {
                FocusControl(last_focus_);
            }
            return 0;
        case WM_DPICHANGED:
            // Ignored until the controls exist: the window is being made at that DPI already.
            if (start_stop_)
                OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
            return 0;
        case WM_CLOSE:
            // The model decides: a settings window hides, unless the program is exiting.
            program_.CloseWindow(bot_);
            return 0;
        default:
            return DefWindowProcW(window_, message, wparam, lparam);
    }
}

void SettingsView::OnCommand(int id, int code, HWND control) {
    if (id == kStartStopId && code == BN_CLICKED) {
        program_.PressCommand1(bot_);
    } else if (id >= kFirstOptionId && id < kFirstOptionId + 4 && code == BN_CLICKED) {
        program_.SelectOption(bot_, id - kFirstOptionId);
        // The option ticks itself; a choice the model refused is drawn as the model has it.
        Sync();
    } else if (id >= kFirstCheckId && id < kFirstCheckId + 2 && code == BN_CLICKED) {
        program_.ClickCheck(bot_, id - kFirstCheckId);
    } else if (id >= kFirstButtonId && id < kFirstButtonId + 3 && code == BN_CLICKED) {
        program_.PressButton(bot_, id - kFirstButtonId);
    } else if ((id == kFirstTextId || id == kFirstTextId + 1) && code == EN_CHANGE) {
        OnTextChanged(id - kFirstTextId, control);
    } else if (id == kListId && code == LBN_SELCHANGE) {
        program_.SelectRow(bot_, static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)));
    }
}

// A key, a held key's repeats or a paste: the box takes what fits its limit and refuses the rest,
// keeping its text and its caret. The edit control counts UTF-16 units and cannot tell.
void SettingsView::OnTextChanged(int index, HWND control) {
    const std::optional<TextBox>& box = index == 0 ? Model().text1 : Model().text2;
    if (!box) return;
    syncing_ = true;
    const std::optional<std::string> accepted = TakeEdit(control, *box);
    syncing_ = false;
    if (!accepted) return;
    // The digits style has already refused typed letters; a paste keeps its letters.
    program_.PasteText(bot_, index, *accepted);
    // A box the model did not take it for (one that is off) shows the model's text again.
    syncing_ = true;
    SetBoxTextIfChanged(control, box->text);
    syncing_ = false;
}

// The dialog manager's focus moves, for a window that is not a dialog: to the next or previous
// control in Tab order, or to a given control (an arrow key within the room options, which
// selects the option it lands on, as in any group of options).
void SettingsView::MoveFocus(WPARAM wparam, LPARAM lparam) {
    HWND target = nullptr;
    if (LOWORD(lparam)) {
        target = reinterpret_cast<HWND>(wparam);
    } else {
        target = GetNextDlgTabItem(window_, GetFocus(), wparam != 0);
    }
    FocusControl(target);
    for (HWND option : options_) {
        if (target && option == target && LOWORD(lparam) &&
            SendMessageW(option, BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageW(option, BM_CLICK, 0, 0);
    }
}

void SettingsView::FocusControl(HWND control) {
    last_focus_ = FocusUsable(window_, control, start_stop_);
}

SIZE SettingsView::Measure(const std::string& text) const {
    return MeasureText(window_, font_, text);
}

HWND SettingsView::AddControl(const wchar_t* window_class, const std::string& text, DWORD style,
                              int id, int x, int y, int width, int height, DWORD ex_style) {
    return AddChildControl(window_, font_, window_class, text, style, id, x, y, width, height,
                           ex_style);
}

void SettingsView::Create() {
    const SettingsWindow& w = Model();
    // Made on the monitor where the user chose the bot, so that it is made at that one's DPI.
    const DWORD at = GetMessagePos();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)},
                                     MONITOR_DEFAULTTONEAREST),
                    &monitor);
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kSettingsWindowClass, Wide(w.caption).c_str(),
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, monitor.rcWork.left,
                              monitor.rcWork.top, 400, 300, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (!window_) return;
    SetPropW(window_, kBotProperty,
             reinterpret_cast<HANDLE>(static_cast<INT_PTR>(static_cast<int>(bot_))));
    Model().handle = FromHwnd(window_);
    // Focus moves made before the window existed are not replayed.
    focus_moves_ = Model().focus_moves;
    // Made on a monitor of another DPI than the system's, it is drawn at that one's from the
    // start, its caption's icon too.
    dpi_ = DpiOf(window_, dpi_calls_);
    SetCaptionIcon();
    Layout(true);
}

void SettingsView::OnDpiChanged(UINT dpi, const RECT& suggested) {
    const HWND had_focus = GetFocus();
    const bool focus_inside = had_focus && IsChild(window_, had_focus);
    const int focus_id = focus_inside ? GetDlgCtrlID(had_focus) : 0;
    DestroyControls();
    dpi_ = dpi;
    SetCaptionIcon();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    Layout(false);
    Sync();
    if (focus_inside) FocusControl(GetDlgItem(window_, focus_id));
}

void SettingsView::SetCaptionIcon() {
    if (HICON icon = MakeAppIcon(MetricFor(SM_CXSMICON, dpi_))) {
        SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        if (icon_) DestroyIcon(icon_);
        icon_ = icon;
    }
}

void SettingsView::Layout(bool centre) {
    const SettingsWindow& w = Model();
    if (!font_) font_ = MessageFontFor(dpi_);
    if (!font_) font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // Every length below is given at 96 DPI and drawn at the window's.
    const int kMargin = Scale(10), kGap = Scale(6), kGroupInset = Scale(10);
    const int line = Measure("Xg").cy;
    const int label_height = line + Scale(2);
    const int box_height = line + Scale(8);
    const int button_height = line + Scale(12);
    const int tick_height = line + Scale(6);
    const int tick_indent = MetricFor(SM_CXMENUCHECK, dpi_) + Scale(10);

    // The widest thing decides the width; nothing is cut.
    int width = Scale(300);
    for (const std::string& text : w.description) width = std::max<int>(width, Measure(text).cx + 2 * kGroupInset);
    for (const std::string& text : w.headings) width = std::max<int>(width, Measure(text).cx + 2 * kGroupInset + Scale(20));
    for (const CheckBox& box : w.checks) width = std::max<int>(width, Measure(box.caption).cx + tick_indent + 2 * kGroupInset);
    int option_width = 0;
    for (std::string_view caption : SettingsWindow::kOptionCaptions)
        option_width = std::max<int>(option_width, Measure(std::string(caption)).cx + tick_indent);
    width = std::max(width, 2 * option_width + 2 * kGroupInset + kGap);
    for (const Button& b : w.buttons) width = std::max<int>(width, Measure(b.caption).cx + Scale(24) + 2 * kGroupInset);
    width = std::min(width, Scale(620));

    int y = kMargin;
    const int x = kMargin;
    const int inner_x = x + kGroupInset;
    const int inner_width = width - 2 * kGroupInset;
    auto group = [&](const std::string& caption, int top, int bottom) {
        HWND frame = AddControl(L"BUTTON", caption, BS_GROUPBOX, -1, x, top, width, bottom - top);
        SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    };

    // Every window heads its room options alike, as the descriptions name them.
    std::string description_heading = "What is " + w.caption + "?", settings_heading = "Settings";
    for (const std::string& heading : w.headings) {
        if (!heading.empty() && heading.back() == '?') description_heading = heading;
        else if (heading != kRoomHeading && !heading.empty()) settings_heading = heading;
    }

    if (!w.description.empty()) {
        const int top = y;
        y += line + kGap;
        for (const std::string& text : w.description) {
            AddControl(L"STATIC", Trimmed(text), SS_LEFT | SS_NOPREFIX, -1, inner_x, y, inner_width,
                       label_height);
            y += label_height;
        }
        y += kGap + Scale(2);
        group(description_heading, top, y);
        y += kGap;
    }

    const bool has_settings = !w.checks.empty() || w.text1 || w.text2 || w.list1 || !w.buttons.empty();
    if (has_settings) {
        const int top = y;
        y += line + kGap;
        for (std::size_t i = 0; i < w.checks.size() && i < 2; ++i) {
            checks_.push_back(AddControl(L"BUTTON", w.checks[i].caption,
                                         BS_CHECKBOX | WS_TABSTOP | WS_GROUP, kFirstCheckId + static_cast<int>(i),
                                         inner_x, y, inner_width, tick_height));
            y += tick_height;
        }
        const std::optional<TextBox>* boxes[2] = {&w.text1, &w.text2};
        for (int i = 0; i < 2; ++i) {
            const auto& box = *boxes[i];
            if (!box) continue;
            y += Scale(2);
            if (!box->label.empty() && !box->label_follows) {
                AddControl(L"STATIC", box->label, SS_LEFT | SS_NOPREFIX, -1, inner_x, y, inner_width, label_height);
                y += label_height;
            }
            // A short box with its label after it ("60 Seconds") is as wide as its digits.
            int box_width = inner_width;
            if (box->label_follows && box->max_length > 0)
                box_width = Measure(std::string(static_cast<std::size_t>(box->max_length), '0')).cx + Scale(16);
            const DWORD style =
                WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL | (box->digits_only ? ES_NUMBER : 0);
            texts_[i] = AddControl(L"EDIT", box->text, style, kFirstTextId + i, inner_x, y, box_width,
                                   box_height, WS_EX_CLIENTEDGE);
            // The control counts UTF-16 units, the model characters: a box for text lets in
            // enough units for its characters and the model cuts to the count. A digit is one
            // unit, so a box for digits stops the typing itself.
            const int units_per_character = box->digits_only ? 1 : kUnitsPerCharacter;
            SendMessageW(texts_[i], EM_LIMITTEXT,
                         static_cast<WPARAM>(std::max(box->max_length, 0) * units_per_character), 0);
            if (box->label_follows && !box->label.empty()) {
                AddControl(L"STATIC", box->label, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, -1,
                           inner_x + box_width, y, inner_width - box_width, box_height);
            }
            y += box_height + kGap;
        }
        if (w.list1) {
            if (!w.list1->heading.empty()) {
                AddControl(L"STATIC", w.list1->heading, SS_LEFT | SS_NOPREFIX, -1, inner_x, y, inner_width, label_height);
                y += label_height;
            }
            const int list_height = 8 * (line + Scale(2)) + Scale(4);
            list_ = AddControl(L"LISTBOX", "",
                               WS_TABSTOP | WS_GROUP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY |
                                   LBS_NOINTEGRALHEIGHT,
                               kListId, inner_x, y, inner_width, list_height, WS_EX_CLIENTEDGE);
            y += list_height + kGap;
        }
        if (!w.buttons.empty()) {
            const int count = static_cast<int>(std::min<std::size_t>(w.buttons.size(), 3));
            const int each = (inner_width - (count - 1) * kGap) / count;
            // Captions longer than a third of the row take a row of their own.
            bool fits = true;
            for (int i = 0; i < count; ++i) fits = fits && Measure(w.buttons[static_cast<std::size_t>(i)].caption).cx + Scale(16) <= each;
            for (int i = 0; i < count; ++i) {
                const std::string& caption = w.buttons[static_cast<std::size_t>(i)].caption;
                if (fits) {
                    buttons_.push_back(AddControl(L"BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, kFirstButtonId + i,
                                                  inner_x + i * (each + kGap), y, each, button_height));
                } else {
                    buttons_.push_back(AddControl(L"BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, kFirstButtonId + i,
                                                  inner_x, y, inner_width, button_height));
                    y += button_height + Scale(2);
                }
            }
            if (fits) y += button_height;
            y += kGap;
        }
        y += Scale(2);
        group(settings_heading, top, y);
        y += kGap;
    }

    if (w.has_room_options) {
        const int top = y;
        y += line + kGap;
        const int column = (inner_width - kGap) / 2;
        for (int i = 0; i < 4; ++i) {
            const int row = i / 2;
            const int col = i % 2;
            // One group for the arrow keys; Tab comes to the selected option (see Sync).
            options_[i] = AddControl(L"BUTTON", std::string(SettingsWindow::kOptionCaptions[static_cast<std::size_t>(i)]),
                                     BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), kFirstOptionId + i,
                                     inner_x + col * (column + kGap), y + row * tick_height, column, tick_height);
        }
        y += 2 * tick_height + kGap + Scale(2);
        group(std::string(kRoomHeading), top, y);
        y += kGap;
    }

    const int start_width = std::max<int>(Scale(120), Measure("START").cx + Scale(40));
    start_stop_ = AddControl(L"BUTTON", w.command1.caption, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, kStartStopId,
                             x + (width - start_width) / 2, y + Scale(2), start_width, button_height + Scale(4));
    y += button_height + Scale(4) + kMargin + Scale(2);

    const SIZE outer = FrameSize(window_, SIZE{width + 2 * kMargin, y}, dpi_);
    PlaceWindow(window_, outer, centre);
}

void SettingsView::Sync() {
    SettingsWindow& w = Model();
    if (!w.loaded) {
        Destroy();
        w.handle = 0;
        return;
    }
    // Made when first shown: every model loads at the first menu choice, and most of the
    // fifteen windows are never looked at.
    if (!window_ && !w.visible) return;
    syncing_ = true;
    if (!window_) Create();
    if (!window_) {
        syncing_ = false;
        return;
    }
    SetTextIfChanged(window_, w.caption);
    SetTextIfChanged(start_stop_, w.command1.caption);
    SetEnabled(start_stop_, w.command1.enabled);
    for (int i = 0; i < 4; ++i) {
        if (!options_[i]) continue;
        const bool selected = w.selected_option == i;
        SendMessageW(options_[i], BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
        SetEnabled(options_[i], w.option_enabled[static_cast<std::size_t>(i)]);
        // Tab comes into the options at the selected one.
        const LONG_PTR style = GetWindowLongPtrW(options_[i], GWL_STYLE);
        const LONG_PTR wanted = selected ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP);
        if (wanted != style) SetWindowLongPtrW(options_[i], GWL_STYLE, wanted);
    }
    for (std::size_t i = 0; i < checks_.size() && i < w.checks.size(); ++i) {
        SetTextIfChanged(checks_[i], w.checks[i].caption);
        SendMessageW(checks_[i], BM_SETCHECK, w.checks[i].ticked ? BST_CHECKED : BST_UNCHECKED, 0);
        SetEnabled(checks_[i], w.checks[i].enabled);
    }
    const std::optional<TextBox>* boxes[2] = {&w.text1, &w.text2};
    for (int i = 0; i < 2; ++i) {
        if (!texts_[i] || !*boxes[i]) continue;
        SetBoxTextIfChanged(texts_[i], (*boxes[i])->text);
        SetEnabled(texts_[i], (*boxes[i])->enabled);
    }
    if (list_ && w.list1) {
        ShowListRows(list_, font_, w.list1->rows, shown_rows_);
        if (SendMessageW(list_, LB_GETCURSEL, 0, 0) != w.list1->selected)
            SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(w.list1->selected), 0);
        SetEnabled(list_, w.list1->enabled);
    }
    for (std::size_t i = 0; i < buttons_.size() && i < w.buttons.size(); ++i) {
        SetTextIfChanged(buttons_[i], w.buttons[i].caption);
        SetEnabled(buttons_[i], w.buttons[i].enabled);
    }
    syncing_ = false;

    const bool shown = IsWindowVisible(window_) != 0;
    if (w.visible && (!shown || w.show_requests != shown_requests_)) {
        // Shown from the menu, or chosen again while covered: to the front, active.
        if (!shown) ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
        if (!last_focus_) FocusControl(nullptr);
    } else if (!w.visible && shown) {
        ShowWindow(window_, SW_HIDE);
    }
    shown_requests_ = w.show_requests;
    if (w.focus_moves != focus_moves_) {
        focus_moves_ = w.focus_moves;
        HWND target = nullptr;
        if (w.focus.control == SettingsWindow::Focus::Control::List) {
            target = list_;
        } else if (w.focus.index >= 0 && static_cast<std::size_t>(w.focus.index) < checks_.size()) {
            target = checks_[static_cast<std::size_t>(w.focus.index)];
        }
        // In a window that is not active the control gets the focus when the window does.
        if (target && GetActiveWindow() == window_) {
            FocusControl(target);
        } else if (target) {
            last_focus_ = target;
        }
    }
}

}  // namespace parlo::win32
