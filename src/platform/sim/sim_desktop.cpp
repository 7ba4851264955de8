/*
 * Simulates a desktop window system for tests, holding every window in pages of slots indexed by
 * handle. Top-level windows are listed front to back in z_order_, and by_class_ keeps a per-class
 * list in the same order so class lookups return the front-most match. tree_stamp_ goes up on
 * creation, destruction, class change and raising, so callers can tell the tree changed. The calls
 * the program makes first ask the optional fault source whether to fail, then read this state. The
 * world-building calls never fail. Most test switches fire once and then clear themselves.
 */
#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/characters.h"

namespace parlo::sim {
namespace {

// Children returns this by reference for unknown handles, so it needs static storage that outlives
// every call.
const std::vector<WindowHandle> kNoChildren;

// As a table: class names are compared at every call the program makes.
const std::array<char, 256> kLower = [] {
    std::array<char, 256> table{};
    // Each byte value maps to its lower-case form, so Lower is a single indexed load.
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = LowerAscii(static_cast<char>(b));
    return table;
}();

// The cast to unsigned char sends bytes above 127 to slots 128 to 255 rather than to negative
// indexes.
char Lower(char c) {
    return kLower[static_cast<unsigned char>(c)];
}

// `name` against a class name already in lower case.
bool SameClass(std::string_view lower_class, std::string_view name) {
    // Only `name` is lowered here, so "Edit" matches a stored "edit" but never a stored "Edit".
    if (lower_class.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (Lower(name[i]) != lower_class[i]) return false;
    }
    return true;
}

}  // namespace

// Each byte is lowered before it is mixed in, so names that differ only in case hash alike, as
// ClassEqual requires for the transparent map lookups.
std::size_t SimDesktop::ClassHash::operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(Lower(c))) * 1099511628211ull;
    return hash;
}

// Unlike SameClass, both sides are lowered, because map keys and probe strings may come in any
// case.
bool SimDesktop::ClassEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Handle 0 and handles never given out find nothing. Otherwise index is handle minus one, the page
// is index >> 10 and the slot is the low ten bits. For example, handle 1025 gives index 1024, page
// 1, slot 0. A page freed by Erase also finds nothing.
SimDesktop::Window* SimDesktop::Find(WindowHandle window) {
    if (window == 0 || window >= next_handle_) return nullptr;
    const std::size_t index = window - 1;
    const std::size_t page = index >> kPageBits;
    if (!pages_[page]) return nullptr;
    return pages_[page]->slots[index & ((std::size_t{1} << kPageBits) - 1)].get();
}

// Find changes nothing, so the const overload can reuse the other one.
const SimDesktop::Window* SimDesktop::Find(WindowHandle window) const {
    return const_cast<SimDesktop*>(this)->Find(window);
}

WindowHandle SimDesktop::NewWindow(std::string class_name, std::string title) {
    auto w = std::make_unique<Window>();
    // The lowered copy is taken before class_name is moved from below.
    w->lower_class = class_name;
    for (char& c : w->lower_class) c = Lower(c);
    w->class_name = std::move(class_name);
    w->title = std::move(title);
    ++tree_stamp_;
    // A requested handle is used only if it was given out before and its slot is empty now;
    // otherwise a fresh handle is taken. The request is cleared either way, so it applies to one
    // creation.
    const WindowHandle h = reuse_next_ != 0 && reuse_next_ < next_handle_ && !Find(reuse_next_)
                               ? reuse_next_
                               : next_handle_++;
    reuse_next_ = 0;
    const std::size_t index = h - 1;
    const std::size_t page = index >> kPageBits;
    if (pages_.size() <= page) pages_.resize(page + 1);
    if (!pages_[page]) pages_[page] = std::make_unique<Page>();
    pages_[page]->slots[index & ((std::size_t{1} << kPageBits) - 1)] = std::move(w);
    // live counts filled slots so that Erase can free the page when its last window goes.
    ++pages_[page]->live;
    return h;
}

// The caller must pass an existing handle; there is no check here. When the page's count reaches
// zero the whole page is released.
void SimDesktop::Erase(WindowHandle window) {
    const std::size_t index = window - 1;
    auto& page = pages_[index >> kPageBits];
    page->slots[index & ((std::size_t{1} << kPageBits) - 1)].reset();
    if (--page->live == 0) page.reset();
}

// The owner is stored unchecked. The new window goes in front of both z_order_ and its class list,
// which keeps the two orders agreeing, but foreground_ is left alone.
WindowHandle SimDesktop::CreateTopLevel(std::string class_name, std::string title,
                                        WindowHandle owner) {
    const WindowHandle h = NewWindow(std::move(class_name), std::move(title));
    Window& w = *Find(h);
    w.owner = owner;
    auto& same = by_class_[w.lower_class];
    same.insert(same.begin(), h);
    z_order_.insert(z_order_.begin(), h);
    return h;
}

// A child is never put in z_order_ or by_class_, so FindTopLevel and enumeration never return one.
// A missing parent gives handle 0.
WindowHandle SimDesktop::CreateChild(WindowHandle parent, std::string class_name,
                                     std::string title) {
    if (!Find(parent)) return 0;
    const WindowHandle h = NewWindow(std::move(class_name), std::move(title));
    Find(h)->parent = parent;
    Find(parent)->children.push_back(h);
    return h;
}

// Does nothing for a handle that is not top-level; otherwise it drops the window from both
// front-to-back lists.
void SimDesktop::ForgetTopLevel(WindowHandle window) {
    auto it = std::find(z_order_.begin(), z_order_.end(), window);
    if (it == z_order_.end()) return;
    z_order_.erase(it);
    auto& same = by_class_[Find(window)->lower_class];
    same.erase(std::find(same.begin(), same.end(), window));
}

// Order matters here. Owned windows go first, then the foreground passes on, then children are
// destroyed, then the window leaves its lists and its slot is freed.
void SimDesktop::Destroy(WindowHandle window) {
    Window* w = Find(window);
    if (!w) return;
    ++tree_stamp_;
    const bool top_level = w->parent == 0;
    if (top_level) {
        // Owned windows go with their owner.
        std::vector<WindowHandle> owned;
        // The owned windows are collected before any are destroyed, because each recursive Destroy
        // erases from z_order_ while it is being walked.
        for (WindowHandle other : z_order_) {
            if (Find(other)->owner == window) owned.push_back(other);
        }
        for (WindowHandle o : owned) Destroy(o);
        PassForegroundFrom(window);
    }
    // A copy is taken because each child's Destroy removes that child from this very list.
    const std::vector<WindowHandle> children = Find(window)->children;
    for (WindowHandle c : children) Destroy(c);
    if (top_level) {
        ForgetTopLevel(window);
    } else if (Window* parent = Find(Find(window)->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    if (focus_ == window) focus_ = 0;
    // A handler that destroys its own window runs on from the copy its caller made.
    Erase(window);
}

bool SimDesktop::Exists(WindowHandle window) const {
    return Find(window) != nullptr;
}

WindowHandle SimDesktop::Parent(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? w->parent : 0;
}

const std::vector<WindowHandle>& SimDesktop::Children(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? w->children : kNoChildren;
}

std::string SimDesktop::ClassOf(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? w->class_name : std::string();
}

std::string SimDesktop::TitleOf(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? w->title : std::string();
}

void SimDesktop::SetTitle(WindowHandle window, std::string title) {
    if (Window* w = Find(window)) w->title = std::move(title);
}

void SimDesktop::SetClass(WindowHandle window, std::string class_name) {
    Window* w = Find(window);
    if (!w) return;
    ++tree_stamp_;
    // Top-level status comes from membership in z_order_, matching what ForgetTopLevel uses.
    const bool top_level = std::find(z_order_.begin(), z_order_.end(), window) != z_order_.end();
    if (top_level) {
        auto& old = by_class_[w->lower_class];
        old.erase(std::find(old.begin(), old.end(), window));
    }
    w->lower_class = class_name;
    for (char& c : w->lower_class) c = Lower(c);
    w->class_name = std::move(class_name);
    if (!top_level) return;
    // Keep the class's list in front-to-back order.
    auto& same = by_class_[w->lower_class];
    const auto rank = [this](WindowHandle h) {
        return std::find(z_order_.begin(), z_order_.end(), h) - z_order_.begin();
    };
    // The window goes before the first class member that stands behind it in z_order_. For
    // example, with z_order_ [5,3,9] and class list [5,9], window 3 is inserted before 9, giving
    // [5,3,9].
    same.insert(std::find_if(same.begin(), same.end(),
                             [&](WindowHandle other) { return rank(other) > rank(window); }),
                window);
}

// A window already in front leaves the stamp unchanged. std::rotate moves the window to the front
// and shifts the windows ahead of it back by one, in both lists.
void SimDesktop::RaiseToFront(WindowHandle window) {
    if (!z_order_.empty() && z_order_.front() == window) return;
    ++tree_stamp_;
    const auto to_front = [window](std::vector<WindowHandle>& order) {
        auto it = std::find(order.begin(), order.end(), window);
        if (it != order.end()) std::rotate(order.begin(), it, it + 1);
    };
    to_front(z_order_);
    to_front(by_class_[Find(window)->lower_class]);
}

// This only acts when the window holds the foreground. The foreground then goes to the front-most
// other visible top-level window, or to 0 if there is none, and focus follows it.
void SimDesktop::PassForegroundFrom(WindowHandle window) {
    if (foreground_ != window) return;
    foreground_ = 0;
    for (WindowHandle other : z_order_) {
        if (other != window && Find(other)->visible) {
            foreground_ = other;
            break;
        }
    }
    focus_ = foreground_;
}

// Child windows are ignored. Any foreground lock is bypassed, unlike SetForeground.
void SimDesktop::Activate(WindowHandle window) {
    Window* w = Find(window);
    if (!w || w->parent != 0) return;
    w->visible = true;
    RaiseToFront(window);
    foreground_ = window;
    focus_ = window;
}

void SimDesktop::SetVisible(WindowHandle window, bool visible) {
    Window* w = Find(window);
    if (!w || w->visible == visible) return;
    // Showing a window goes through Activate, so the shown window also takes the front and the
    // foreground.
    if (visible) {
        Activate(window);
    } else {
        w->visible = false;
        PassForegroundFrom(window);
    }
}

bool SimDesktop::IsVisible(WindowHandle window) const {
    const Window* w = Find(window);
    return w && w->visible;
}

void SimDesktop::SetHoldsForegroundLock(WindowHandle window, bool holds) {
    if (Window* w = Find(window)) w->holds_lock = holds;
}

// For example, an empty control given "a" then "b" holds "a\r\nb" with line starts {0,3}.
void SimDesktop::AppendLine(WindowHandle edit, std::string_view line) {
    Window* w = Find(edit);
    if (!w) return;
    // An empty control has one empty line, which the first line replaces.
    if (!w->text.empty() || w->line_starts.size() > 1) {
        w->text += "\r\n";
        w->line_starts.push_back(w->text.size());
    }
    w->text += line;
}

// Line starts reset to {0}, and each CR LF adds the offset just past it. The search resumes two
// bytes on, so "\r\n\r\n" yields starts {0,2,4}.
void SimDesktop::SetLines(Window& w, std::string_view text) {
    w.text.assign(text);
    w.line_starts.assign(1, 0);
    for (std::size_t pos = w.text.find("\r\n"); pos != std::string::npos;
         pos = w.text.find("\r\n", pos + 2)) {
        w.line_starts.push_back(pos + 2);
    }
}

void SimDesktop::AppendText(WindowHandle edit, std::string_view text) {
    Window* w = Find(edit);
    if (!w) return;
    // A CR that ends the text pairs with an LF that starts the new text.
    const std::size_t from = w->text.empty() ? 0 : w->text.size() - (w->text.back() == '\r');
    w->text += text;
    for (std::size_t pos = w->text.find("\r\n", from); pos != std::string::npos;
         pos = w->text.find("\r\n", pos + 2)) {
        w->line_starts.push_back(pos + 2);
    }
}

std::string SimDesktop::EditText(WindowHandle edit) const {
    const Window* w = Find(edit);
    return w ? w->text : std::string();
}

void SimDesktop::SetEnterHandler(WindowHandle edit, std::function<void()> handler) {
    if (Window* w = Find(edit)) w->on_enter = std::move(handler);
}

void SimDesktop::SetKeyHandler(WindowHandle top, KeyHandler handler) {
    if (Window* w = Find(top)) w->on_key = std::move(handler);
}

// The list is copied before the scheduled window is destroyed, so it can hold a handle that no
// longer exists.
void SimDesktop::ListTopLevelWindows(std::vector<WindowHandle>& out) {
    out.assign(z_order_.begin(), z_order_.end());
    if (vanish_after_enum_ != 0) {
        const WindowHandle doomed = vanish_after_enum_;
        vanish_after_enum_ = 0;
        Destroy(doomed);
    }
}

WindowHandle SimDesktop::Owner(WindowHandle window) {
    if (Fails(FaultKind::WindowGone)) return 0;
    const Window* w = Find(window);
    return w ? w->owner : 0;
}

// Returns the number of bytes copied, at most one fewer than the buffer holds, and 0 for an empty
// buffer. "Edit" into a 3-byte buffer copies "Ed" and returns 2.
std::size_t SimDesktop::ClassName(WindowHandle window, std::span<char> buffer) {
    if (Fails(FaultKind::WindowGone)) return 0;
    const Window* w = Find(window);
    if (!w || buffer.empty()) return 0;
    const std::size_t n = std::min(w->class_name.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), w->class_name.data(), n);
    return n;
}

// The unanswered-window switch persists until it is reset to 0.
std::optional<std::string> SimDesktop::Title(WindowHandle window) {
    if (Fails(FaultKind::WindowGone) || window == unanswered_) return std::nullopt;
    const Window* w = Find(window);
    if (!w) return std::nullopt;
    return w->title;
}

// Class lists emptied by removals stay in the map, hence the empty check.
WindowHandle SimDesktop::FindTopLevel(std::string_view class_name) {
    if (Fails(FaultKind::NoTopLevel)) return 0;
    auto it = by_class_.find(class_name);
    return it == by_class_.end() || it->second.empty() ? 0 : it->second.front();
}

// Parent 0 searches top-level windows front to back. An `after` handle not found in the list ends
// the search with 0; otherwise the search starts just past it.
WindowHandle SimDesktop::FindChild(WindowHandle parent, WindowHandle after,
                                   std::string_view class_name) {
    if (Fails(parent == 0 ? FaultKind::NoTopLevel : FaultKind::WindowGone)) return 0;
    const std::vector<WindowHandle>* list = &z_order_;
    if (parent != 0) {
        const Window* p = Find(parent);
        if (!p) return 0;
        list = &p->children;
    }
    std::size_t start = 0;
    if (after != 0) {
        auto it = std::find(list->begin(), list->end(), after);
        if (it == list->end()) return 0;
        start = static_cast<std::size_t>(it - list->begin()) + 1;
    }
    for (std::size_t i = start; i < list->size(); ++i) {
        if (SameClass(Find((*list)[i])->lower_class, class_name)) return (*list)[i];
    }
    return 0;
}

int SimDesktop::LineCount(WindowHandle edit) {
    if (Fails(FaultKind::WindowGone)) return 0;
    const Window* w = Find(edit);
    return w ? static_cast<int>(w->line_starts.size()) : 0;
}

bool SimDesktop::LineInto(WindowHandle edit, int index, int max_chars, std::string& out) {
    out.clear();
    if (Fails(FaultKind::WindowGone)) return false;
    const Window* w = Find(edit);
    if (!w || index < 0 || static_cast<std::size_t>(index) >= w->line_starts.size() ||
        max_chars <= 0)
        return false;
    const auto i = static_cast<std::size_t>(index);
    const std::size_t start = w->line_starts[i];
    const std::size_t end =
        i + 1 < w->line_starts.size() ? w->line_starts[i + 1] - 2 : w->text.size();
    out.append(w->text, start, end - start);
    out += '\r';
    // A character takes at least one byte: only a longer line can hold too many.
    if (out.size() > static_cast<std::size_t>(max_chars))
        out.resize(FirstCharacters(out, static_cast<std::size_t>(max_chars)).size());
    return true;
}

int SimDesktop::TextLength(WindowHandle edit) {
    if (Fails(FaultKind::WindowGone)) return 0;
    const Window* w = Find(edit);
    return w ? static_cast<int>(w->text.size()) : 0;
}

// buffer_chars counts a terminator, so the room is one less. A size of 0 or 1 succeeds with empty
// output.
bool SimDesktop::TextInto(WindowHandle edit, int buffer_chars, std::string& out) {
    out.clear();
    if (Fails(FaultKind::WindowGone)) return false;
    const Window* w = Find(edit);
    if (!w) return false;
    if (buffer_chars <= 1) return true;
    const auto room = static_cast<std::size_t>(buffer_chars - 1);
    out.assign(w->text.size() <= room ? std::string_view(w->text) : FirstCharacters(w->text, room));
    return true;
}

void SimDesktop::SetEditText(WindowHandle edit, std::string_view text) {
    if (Window* w = Find(edit)) SetLines(*w, text);
}

// The refusing control keeps refusing until it is reset to 0; a successful set recomputes all line
// starts.
bool SimDesktop::SetText(WindowHandle edit, std::string_view text) {
    if (Fails(FaultKind::WindowGone) || !Find(edit) || edit == refuses_text_) return false;
    SetEditText(edit, text);
    return true;
}

void SimDesktop::SendEnter(WindowHandle edit) {
    if (Fails(FaultKind::WindowGone)) return;
    Window* w = Find(edit);
    if (w && w->on_enter) {
        auto handler = w->on_enter;  // the handler may destroy the window
        handler();
    }
}

void SimDesktop::SetActive(WindowHandle /*window*/) {}

// Child windows and the refusing window are turned away. A lock held by the current foreground
// blocks every other window but not a re-request by the holder itself.
bool SimDesktop::SetForeground(WindowHandle window) {
    if (Fails(FaultKind::Refused)) return false;
    Window* w = Find(window);
    if (!w || w->parent != 0 || window == refuses_foreground_) return false;
    if (foreground_ != window) {
        const Window* front = Find(foreground_);
        if (front && front->holds_lock) return false;
    }
    Activate(window);
    return true;
}

// Any existing window, child or not, can take focus, with no foreground check.
void SimDesktop::SetFocus(WindowHandle window) {
    if (Fails(FaultKind::Refused)) return;
    if (Find(window)) focus_ = window;
}

// Never fails and draws no fault; it records the state and counts the calls.
bool SimDesktop::BlockInput(bool block) {
    input_blocked_ = block;
    ++block_calls_;
    return true;
}

bool SimDesktop::InjectKeys(std::string_view key_sequence, WindowHandle into) {
    // This one-shot rejection is checked before the fault draw, so it consumes no random draw.
    if (reject_next_keys_) {
        reject_next_keys_ = false;
        return false;
    }
    if (Fails(FaultKind::KeysRejected)) return false;
    const auto tokens = ParseKeySequence(key_sequence);
    if (!tokens) return false;
    for (const KeyToken& token : *tokens) {
        // Keys go only to the window they are meant for, while it is in front.
        Window* front = Find(foreground_);
        // The foreground is checked again before every token. If a handler or a scheduled
        // activation moves the foreground, the later tokens are dropped and the call returns false
        // after the earlier ones were delivered.
        if (!front || foreground_ != into) return false;
        if (front->on_key) {
            auto handler = front->on_key;  // the handler may close the window
            handler(token);
        } else if (token.alt && token.key == NamedKey::F4 && front->lower_class == "#32770") {
            Destroy(foreground_);
        }
        // The countdown drops once per token. With keys set to 2, activation happens after the
        // second token, and it clears the switch.
        if (activate_after_keys_ != 0 && --keys_before_activation_ <= 0)
            Activate(std::exchange(activate_after_keys_, 0));
    }
    return true;
}

}  // namespace parlo::sim
