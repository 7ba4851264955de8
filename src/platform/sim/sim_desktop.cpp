#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <cstring>

#include "text/ansi.h"

namespace parlo::sim {
namespace {

const std::vector<WindowHandle> kNoChildren;

bool SameClass(std::string_view a, std::string_view lower_b) {
    if (a.size() != lower_b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAnsi(a[i]) != lower_b[i]) return false;
    }
    return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find("\r\n", start);
        if (pos == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, pos - start));
        start = pos + 2;
    }
}

}  // namespace

SimDesktop::Window* SimDesktop::Find(WindowHandle window) {
    if (window == 0 || window > windows_.size()) return nullptr;
    Window& w = windows_[window - 1];
    return w.alive ? &w : nullptr;
}

const SimDesktop::Window* SimDesktop::Find(WindowHandle window) const {
    return const_cast<SimDesktop*>(this)->Find(window);
}

WindowHandle SimDesktop::NewWindow(std::string class_name, std::string title) {
    Window w;
    w.lower_class = LowerAnsi(class_name);
    w.class_name = std::move(class_name);
    w.title = std::move(title);
    windows_.push_back(std::move(w));
    return static_cast<WindowHandle>(windows_.size());
}

WindowHandle SimDesktop::CreateTopLevel(std::string class_name, std::string title,
                                        WindowHandle owner) {
    const WindowHandle h = NewWindow(std::move(class_name), std::move(title));
    windows_[h - 1].owner = owner;
    by_class_[windows_[h - 1].lower_class].push_back(h);
    z_order_.insert(z_order_.begin(), h);
    ReindexZOrder();
    return h;
}

WindowHandle SimDesktop::CreateChild(WindowHandle parent, std::string class_name,
                                     std::string title) {
    if (!Find(parent)) return 0;
    const WindowHandle h = NewWindow(std::move(class_name), std::move(title));
    windows_[h - 1].parent = parent;
    windows_[parent - 1].children.push_back(h);
    return h;
}

void SimDesktop::ReindexZOrder() {
    z_index_.clear();
    for (std::size_t i = 0; i < z_order_.size(); ++i) z_index_[z_order_[i]] = i;
}

void SimDesktop::ForgetTopLevel(WindowHandle window) {
    auto it = std::find(z_order_.begin(), z_order_.end(), window);
    if (it == z_order_.end()) return;
    z_order_.erase(it);
    auto& same = by_class_[windows_[window - 1].lower_class];
    same.erase(std::remove(same.begin(), same.end(), window), same.end());
    ReindexZOrder();
}

void SimDesktop::Destroy(WindowHandle window) {
    Window* w = Find(window);
    if (!w) return;
    const bool top_level = w->parent == 0;
    if (top_level) {
        // Owned windows go with their owner.
        std::vector<WindowHandle> owned;
        for (WindowHandle other : z_order_) {
            if (windows_[other - 1].owner == window) owned.push_back(other);
        }
        for (WindowHandle o : owned) Destroy(o);
        PassForegroundFrom(window);
    }
    const std::vector<WindowHandle> children = windows_[window - 1].children;
    for (WindowHandle c : children) Destroy(c);
    Window& dead = windows_[window - 1];
    if (top_level) {
        ForgetTopLevel(window);
    } else if (Window* parent = Find(dead.parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    dead.alive = false;
    dead.on_enter = nullptr;
    dead.on_key = nullptr;
    if (focus_ == window) focus_ = 0;
}

bool SimDesktop::Exists(WindowHandle window) const { return Find(window) != nullptr; }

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

void SimDesktop::RaiseToFront(WindowHandle window) {
    auto it = std::find(z_order_.begin(), z_order_.end(), window);
    if (it == z_order_.end() || it == z_order_.begin()) return;
    z_order_.erase(it);
    z_order_.insert(z_order_.begin(), window);
    ReindexZOrder();
}

void SimDesktop::PassForegroundFrom(WindowHandle window) {
    if (foreground_ != window) return;
    foreground_ = 0;
    for (WindowHandle other : z_order_) {
        if (other != window && windows_[other - 1].visible) {
            foreground_ = other;
            break;
        }
    }
    focus_ = foreground_;
}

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

void SimDesktop::AppendLine(WindowHandle edit, std::string_view line) {
    Window* w = Find(edit);
    if (!w) return;
    if (w->lines.size() == 1 && w->lines[0].empty()) {
        w->lines[0] = std::string(line);
    } else {
        w->lines.emplace_back(line);
    }
}

void SimDesktop::AppendText(WindowHandle edit, std::string_view text) {
    Window* w = Find(edit);
    if (!w) return;
    // A CR that ends the last line pairs with an LF that starts the text.
    if (text.starts_with('\n') && w->lines.back().ends_with('\r')) {
        w->lines.back().pop_back();
        w->lines.emplace_back();
        text.remove_prefix(1);
    }
    for (std::size_t start = 0;;) {
        const std::size_t pos = text.find("\r\n", start);
        w->lines.back().append(text.substr(start, pos == std::string_view::npos ? pos : pos - start));
        if (pos == std::string_view::npos) return;
        w->lines.emplace_back();
        start = pos + 2;
    }
}

std::string SimDesktop::EditText(WindowHandle edit) const {
    const Window* w = Find(edit);
    if (!w) return {};
    std::string all;
    for (std::size_t i = 0; i < w->lines.size(); ++i) {
        if (i) all += "\r\n";
        all += w->lines[i];
    }
    return all;
}

void SimDesktop::SetEnterHandler(WindowHandle edit, std::function<void()> handler) {
    if (Window* w = Find(edit)) w->on_enter = std::move(handler);
}

void SimDesktop::SetKeyHandler(WindowHandle top, KeyHandler handler) {
    if (Window* w = Find(top)) w->on_key = std::move(handler);
}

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

std::size_t SimDesktop::ClassName(WindowHandle window, std::span<char> buffer) {
    if (Fails(FaultKind::WindowGone)) return 0;
    const Window* w = Find(window);
    if (!w || buffer.empty()) return 0;
    const std::size_t n = std::min(w->class_name.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), w->class_name.data(), n);
    return n;
}

std::string SimDesktop::Title(WindowHandle window) {
    if (Fails(FaultKind::WindowGone)) return {};
    return TitleOf(window);
}

WindowHandle SimDesktop::FindTopLevel(std::string_view class_name) {
    if (Fails(FaultKind::NoTopLevel)) return 0;
    auto it = by_class_.find(LowerAnsi(class_name));
    if (it == by_class_.end()) return 0;
    WindowHandle best = 0;
    std::size_t best_z = 0;
    for (WindowHandle h : it->second) {
        const std::size_t z = z_index_[h];
        if (best == 0 || z < best_z) {
            best = h;
            best_z = z;
        }
    }
    return best;
}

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
    const std::string lower = LowerAnsi(class_name);
    for (std::size_t i = start; i < list->size(); ++i) {
        if (SameClass(windows_[(*list)[i] - 1].class_name, lower)) return (*list)[i];
    }
    return 0;
}

int SimDesktop::LineCount(WindowHandle edit) {
    if (Fails(FaultKind::WindowGone)) return 0;
    const Window* w = Find(edit);
    return w ? static_cast<int>(w->lines.size()) : 0;
}

std::string SimDesktop::Line(WindowHandle edit, int index, int max_chars) {
    if (Fails(FaultKind::WindowGone)) return {};
    const Window* w = Find(edit);
    if (!w || index < 0 || static_cast<std::size_t>(index) >= w->lines.size() || max_chars <= 0)
        return {};
    std::string line = w->lines[static_cast<std::size_t>(index)] + '\r';
    if (line.size() > static_cast<std::size_t>(max_chars)) line.resize(static_cast<std::size_t>(max_chars));
    return line;
}

int SimDesktop::TextLength(WindowHandle edit) {
    if (Fails(FaultKind::WindowGone)) return 0;
    const Window* w = Find(edit);
    if (!w) return 0;
    std::size_t n = 2 * (w->lines.size() - 1);
    for (const auto& line : w->lines) n += line.size();
    return static_cast<int>(n);
}

std::string SimDesktop::Text(WindowHandle edit, int buffer_chars) {
    if (Fails(FaultKind::WindowGone)) return {};
    if (!Find(edit) || buffer_chars <= 1) return {};
    std::string all = EditText(edit);
    if (all.size() > static_cast<std::size_t>(buffer_chars - 1)) all.resize(static_cast<std::size_t>(buffer_chars - 1));
    return all;
}

void SimDesktop::SetEditText(WindowHandle edit, std::string_view text) {
    if (Window* w = Find(edit)) w->lines = SplitLines(text);
}

bool SimDesktop::SetText(WindowHandle edit, std::string_view text) {
    if (Fails(FaultKind::WindowGone) || !Find(edit)) return false;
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

void SimDesktop::SetFocus(WindowHandle window) {
    if (Fails(FaultKind::Refused)) return;
    if (Find(window)) focus_ = window;
}

bool SimDesktop::BlockInput(bool block) {
    input_blocked_ = block;
    ++block_calls_;
    return true;
}

bool SimDesktop::InjectKeys(std::string_view key_sequence) {
    if (reject_next_keys_) {
        reject_next_keys_ = false;
        return false;
    }
    if (Fails(FaultKind::KeysRejected)) return false;
    const auto tokens = ParseKeySequence(key_sequence);
    if (!tokens) return false;
    for (const KeyToken& token : *tokens) {
        Window* front = Find(foreground_);
        if (!front) continue;
        if (front->on_key) {
            auto handler = front->on_key;  // the handler may close the window
            handler(token);
        } else if (token.alt && token.key == NamedKey::F4 && front->lower_class == "#32770") {
            Destroy(foreground_);
        }
    }
    return true;
}

}  // namespace parlo::sim
