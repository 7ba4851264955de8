// A simulated desktop: top-level windows in front-to-back order, owners, classes, titles,
// ordered children, foreground and focus, rich-edit controls and keystroke injection.
// Tests and parlo-sim build the Zone client and other programs' windows on it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input_system.h"
#include "platform/key_sequence.h"
#include "platform/sim/sim_faults.h"
#include "platform/window_system.h"

namespace parlo::sim {

class SimDesktop final : public WindowSystem, public InputSystem {
  public:
    using KeyHandler = std::function<void(const KeyToken&)>;

    // With `faults`, the calls the program makes (WindowSystem and InputSystem) fail at its
    // rate; the calls that build and observe the world never do.
    explicit SimDesktop(SimFaults* faults = nullptr) : faults_(faults) {}

    // --- Building the world -------------------------------------------------------------
    // A new top-level window goes in front of all others (without taking the foreground).
    WindowHandle CreateTopLevel(std::string class_name, std::string title = {},
                                WindowHandle owner = 0);
    // A new child goes after its parent's existing children.
    WindowHandle CreateChild(WindowHandle parent, std::string class_name, std::string title = {});
    // Destroys a window with its children (and, for a top-level window, the windows it owns).
    void Destroy(WindowHandle window);
    bool Exists(WindowHandle window) const;
    WindowHandle Parent(WindowHandle window) const;
    const std::vector<WindowHandle>& Children(WindowHandle window) const;
    std::string ClassOf(WindowHandle window) const;
    std::string TitleOf(WindowHandle window) const;
    void SetTitle(WindowHandle window, std::string title);
    // Gives the window another class, as a program that recreates a window in place would.
    void SetClass(WindowHandle window, std::string class_name);

    // The user or another program raises a window: front and foreground, ignoring any lock.
    void Activate(WindowHandle window);
    // Shown windows take the front; when the front window hides, the front passes to the
    // window that was in front before it.
    void SetVisible(WindowHandle window, bool visible);
    bool IsVisible(WindowHandle window) const;
    // While this window is in the foreground nobody else can take the foreground from it
    // (the system's foreground lock, as a busy program in front holds it).
    void SetHoldsForegroundLock(WindowHandle window, bool holds);
    const std::vector<WindowHandle>& ZOrder() const { return z_order_; }

    // Rich-edit content, as the owning program changes it.
    void AppendLine(WindowHandle edit, std::string_view line);
    // Adds text at the end, as typing does; a CR LF in it (or made with the text before it)
    // starts a new line. Costs the length of `text`, whatever the control holds.
    void AppendText(WindowHandle edit, std::string_view text);
    // Replaces the whole text (lines separated by CR LF).
    void SetEditText(WindowHandle edit, std::string_view text);
    std::string EditText(WindowHandle edit) const;
    // What Enter (a key message or a typed Enter) does in a control.
    void SetEnterHandler(WindowHandle edit, std::function<void()> handler);
    // Keys typed while a top-level window is in the foreground go to its handler.
    void SetKeyHandler(WindowHandle top, KeyHandler handler);

    // --- Fault switches for tests -------------------------------------------------------
    // The window is destroyed right after the next enumeration has listed it.
    void VanishAfterNextEnumeration(WindowHandle window) { vanish_after_enum_ = window; }
    // The next key sequence is rejected as the platform would reject a malformed one.
    void RejectNextKeySequence() { reject_next_keys_ = true; }
    // The window never comes to the front when a program asks for it.
    void RefuseForeground(WindowHandle window) { refuses_foreground_ = window; }
    // Asking the window for its text fails, as with a program that does not answer (0: none).
    void LeaveTextUnanswered(WindowHandle window) { unanswered_ = window; }
    // Setting the control's text fails, as with a control that refuses it (0: none).
    void RefuseSetText(WindowHandle edit) { refuses_text_ = edit; }
    // The next window created takes this handle if it is free then, as the system may give a
    // destroyed window's handle to a new one.
    void ReuseHandleNext(WindowHandle window) { reuse_next_ = window; }
    // The user brings `window` to the front once `keys` (at least 1) more keys are typed.
    void ActivateAfterKeys(WindowHandle window, int keys) {
        activate_after_keys_ = window;
        keys_before_activation_ = keys;
    }

    // --- Observation --------------------------------------------------------------------
    bool InputBlocked() const { return input_blocked_; }
    int BlockInputCalls() const { return block_calls_; }
    WindowHandle Focus() const { return focus_; }

    // --- WindowSystem -------------------------------------------------------------------
    std::uint64_t TreeStamp() override { return tree_stamp_; }
    void ListTopLevelWindows(std::vector<WindowHandle>& out) override;
    WindowHandle Owner(WindowHandle window) override;
    std::size_t ClassName(WindowHandle window, std::span<char> buffer) override;
    std::optional<std::string> Title(WindowHandle window) override;
    WindowHandle FindTopLevel(std::string_view class_name) override;
    WindowHandle FindChild(WindowHandle parent, WindowHandle after,
                           std::string_view class_name) override;
    int LineCount(WindowHandle edit) override;
    bool LineInto(WindowHandle edit, int index, int max_chars, std::string& out) override;
    int TextLength(WindowHandle edit) override;
    bool TextInto(WindowHandle edit, int buffer_chars, std::string& out) override;
    bool SetText(WindowHandle edit, std::string_view text) override;
    void SendEnter(WindowHandle edit) override;

    // --- InputSystem --------------------------------------------------------------------
    WindowHandle Foreground() override { return foreground_; }
    void SetActive(WindowHandle window) override;
    bool SetForeground(WindowHandle window) override;
    void SetFocus(WindowHandle window) override;
    bool BlockInput(bool block) override;
    bool InjectKeys(std::string_view key_sequence, WindowHandle into) override;

  private:
    struct Window {
        std::string class_name;
        std::string lower_class;
        std::string title;
        WindowHandle owner = 0;
        WindowHandle parent = 0;
        std::vector<WindowHandle> children;
        bool visible = true;
        bool holds_lock = false;
        // Rich-edit content: the whole text, lines separated by CR LF, and where each starts.
        std::string text;
        std::vector<std::size_t> line_starts{0};
        std::function<void()> on_enter;
        KeyHandler on_key;
    };
    // Windows by handle, in pages of handles given out in turn; a page goes once all its
    // windows are gone, so opening and closing windows for days keeps the memory flat.
    static constexpr std::size_t kPageBits = 10;
    struct Page {
        std::array<std::unique_ptr<Window>, std::size_t{1} << kPageBits> slots;
        std::size_t live = 0;
    };
    // Class names compared and hashed without regard to case, looked up without a copy.
    struct ClassHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct ClassEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    // Whether the program's call fails now.
    bool Fails(FaultKind kind) { return faults_ != nullptr && faults_->Strike(kind); }
    Window* Find(WindowHandle window);
    const Window* Find(WindowHandle window) const;
    WindowHandle NewWindow(std::string class_name, std::string title);
    void Erase(WindowHandle window);
    void RaiseToFront(WindowHandle window);
    void PassForegroundFrom(WindowHandle window);
    void ForgetTopLevel(WindowHandle window);
    static void SetLines(Window& w, std::string_view text);

    SimFaults* faults_ = nullptr;
    std::vector<std::unique_ptr<Page>> pages_;
    WindowHandle next_handle_ = 1;  // handles are given out in turn, reused only on demand
    WindowHandle reuse_next_ = 0;
    std::uint64_t tree_stamp_ = 0;
    std::vector<WindowHandle> z_order_;
    // The top-level windows of each class, front to back.
    std::unordered_map<std::string, std::vector<WindowHandle>, ClassHash, ClassEqual> by_class_;
    WindowHandle foreground_ = 0;
    WindowHandle focus_ = 0;
    WindowHandle vanish_after_enum_ = 0;
    WindowHandle refuses_foreground_ = 0;
    WindowHandle unanswered_ = 0;
    WindowHandle refuses_text_ = 0;
    WindowHandle activate_after_keys_ = 0;
    int keys_before_activation_ = 0;
    bool reject_next_keys_ = false;
    bool input_blocked_ = false;
    int block_calls_ = 0;
};

}  // namespace parlo::sim
