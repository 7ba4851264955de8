/*
 * Builds dialog templates in memory, word by word, and creates modeless dialogs from them.
 * DialogTemplate writes the header in its constructor, and each Add appends one item and raises
 * the item count. One dialog copies the Zone message box with labels of class CStatic; the other
 * stands in for another program's dialog. RegisterCStatic has to succeed before
 * CreateZoneMessageDialog, so that the class its labels name exists.
 */
#include "dialogs.h"

#include <string>
#include <vector>

namespace parlo::zonesim {
namespace {

constexpr wchar_t kCStatic[] = L"CStatic";

// A DLGTEMPLATE with its items, laid out as the dialog manager reads it.
class DialogTemplate {
  public:
    // DS_SETFONT is added because the point size and face name are written after the title;
    // without it the dialog manager would not read them as a font.
    DialogTemplate(DWORD style, std::wstring_view title, short cx, short cy) {
        Dword(style | DS_SETFONT);
        Dword(0);  // extended style
        // Remembers where the item count sits so that Add can raise it in place.
        count_at_ = words_.size();
        words_.push_back(0);  // item count, set by Add
        // x and y stay 0 because DS_CENTER places the dialog.
        Short(0);
        Short(0);
        Short(cx);
        Short(cy);
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard dialog class
        Text(title);
        words_.push_back(8);  // point size
        Text(L"MS Shell Dlg");
    }

    void Add(std::wstring_view cls, std::wstring_view text, WORD id, DWORD style, short x, short y,
             short cx, short cy) {
        // Each item template must start on a DWORD boundary, and words_ counts 2-byte words, so an
        // odd count needs one word of padding.
        if (words_.size() % 2) words_.push_back(0);  // items start on a DWORD
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Short(x);
        Short(y);
        Short(cx);
        Short(cy);
        words_.push_back(id);
        // Class and text are written as null-terminated UTF-16 strings rather than ordinals; an
        // embedded L'\0' would end the string early.
        Text(cls);
        Text(text);
        words_.push_back(0);  // no creation data
        ++words_[count_at_];
    }

    // The dialog manager reads the template during this call only. It returns null when creation
    // fails.
    HWND Create(DLGPROC proc, LPARAM param) const {
        return CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                          reinterpret_cast<LPCDLGTEMPLATEW>(words_.data()), nullptr,
                                          proc, param);
    }

  private:
    // Low word first, which is the layout of a DWORD in the template.
    void Dword(DWORD value) {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void Short(short value) { words_.push_back(static_cast<WORD>(value)); }
    void Text(std::wstring_view text) {
        for (wchar_t c : text) words_.push_back(static_cast<WORD>(c));
        words_.push_back(0);
    }

    std::vector<WORD> words_;
    std::size_t count_at_ = 0;
};

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;

}  // namespace

// Copies the attributes of the system Static class, including its window procedure, under the name
// CStatic for `instance`. A class that is already registered also counts as success, so a second
// call returns true.
bool RegisterCStatic(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(nullptr, L"Static", &wc)) return false;
    wc.hInstance = instance;
    wc.lpszClassName = kCStatic;
    return RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateZoneMessageDialog(std::wstring_view sender, std::wstring_view text, DLGPROC proc,
                             LPARAM param) {
    // Sizes and positions are in dialog units.
    DialogTemplate t(kDialogStyle, kZoneMessageTitle, 230, 118);
    t.Add(kCStatic, L"You have received a message.", 101, kLabel, 7, 7, 216, 10);
    t.Add(kCStatic, L"Message:", 102, kLabel, 7, 22, 40, 10);
    t.Add(kCStatic, text, 103, kLabel, 50, 22, 173, 32);
    t.Add(kCStatic, L"From:", 104, kLabel, 7, 58, 40, 10);
    t.Add(kCStatic, sender, 105, kLabel, 50, 58, 173, 10);
    // The reply box uses kReplyBox as its id, and Reply is the default button, so pressing Enter
    // in the box answers IDOK.
    t.Add(L"Edit", L"", kReplyBox, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 74, 216, 14);
    t.Add(L"Button", L"Reply", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 119, 96, 50, 14);
    t.Add(L"Button", L"Close", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 173, 96, 50, 14);
    return t.Create(proc, param);
}

HWND CreateOtherProgramDialog(std::wstring_view title, DLGPROC proc, LPARAM param) {
    DialogTemplate t(kDialogStyle, title, 200, 62);
    // Uses the system Static class, so this dialog does not depend on RegisterCStatic.
    t.Add(L"Static", L"Another program is asking something.", 101, kLabel, 10, 10, 180, 20);
    t.Add(L"Button", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 75, 40, 50, 14);
    return t.Create(proc, param);
}

}  // namespace parlo::zonesim
