// Names and texts in several scripts, as players write them, for the tests that follow text
// from the chat to the bots and back.
#pragma once

#include <string>
#include <vector>

namespace parlo::testing {

struct ScriptSample {
    std::string script;
    std::string name;  // 2 to 14 characters, no blank
    std::string text;
    std::string lower_text;
};

inline const std::vector<ScriptSample>& ScriptSamples() {
    static const std::vector<ScriptSample> samples = {
        {"Latin with accents", "\u0141ukasz", "\u017B\u00F3\u0142\u0107 G\u0119\u015Bl\u0105 JA\u0179\u0143",
         "\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144"},
        {"Greek", "\u0396\u03C9\u03AE", "\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 \u03A3\u0391\u03A3",
         "\u03BA\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 \u03C3\u03B1\u03C3"},
        {"Cyrillic", "\u0418\u0432\u0430\u043D", "\u041F\u0440\u0438\u0432\u0435\u0442 \u0412\u0421\u0415\u041C",
         "\u043F\u0440\u0438\u0432\u0435\u0442 \u0432\u0441\u0435\u043C"},
        {"CJK", "\u5C71\u7530", "\u3053\u3093\u306B\u3061\u306F \u6771\u4EAC", "\u3053\u3093\u306B\u3061\u306F \u6771\u4EAC"},
        {"emoji", "Ana\U0001F600", "Hi \U0001F600\U0001F389", "hi \U0001F600\U0001F389"},
        {"combining accents", "Jose\u0301", "E\u0301TE\u0301 ici", "e\u0301te\u0301 ici"},
        {"right to left", "\u05E9\u05DC\u05D5\u05DD", "\u05DE\u05D4 \u05E0\u05E9\u05DE\u05E2?", "\u05DE\u05D4 \u05E0\u05E9\u05DE\u05E2?"},
    };
    return samples;
}

}  // namespace parlo::testing
