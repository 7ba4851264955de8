#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"

namespace parlo::sim {
namespace {

// Appending (typing) gives the control the same lines as setting the whole text anew would,
// also when a CR LF is split between two appends.
TEST(SimDesktop, AppendedTextReadsAsTheWholeTextSetAgain) {
    struct Case {
        const char* before;
        std::vector<const char*> appended;
    } cases[] = {
        {"", {"a", "b", "c"}},
        {"one\r\ntwo", {" and", "\r\n", "three"}},
        {"x", {"\r", "\n", "y"}},
        {"x\r", {"\r\n\n", "\r", "\r\n"}},
        {"", {"\n", "\r\n\r\n", ""}},
        {"a\r\nb", {"c\r\nd\r\ne"}},
    };
    for (const Case& c : cases) {
        SimDesktop d;
        const WindowHandle typed = d.CreateTopLevel("Edit");
        const WindowHandle set = d.CreateTopLevel("Edit");
        d.SetText(typed, c.before);
        d.SetText(set, c.before);
        for (const char* text : c.appended) {
            d.AppendText(typed, text);
            d.SetText(set, d.EditText(set) + text);
            EXPECT_EQ(d.EditText(typed), d.EditText(set)) << c.before << " + " << text;
            EXPECT_EQ(d.LineCount(typed), d.LineCount(set)) << c.before << " + " << text;
        }
    }
}

}  // namespace
}  // namespace parlo::sim
