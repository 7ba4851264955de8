// The key-sequence notation: any text escaped and parsed types exactly its characters, and no
// sequence, however malformed, harms the parser.
#include <string>

#include "fuzz_check.h"
#include "platform/key_sequence.h"
#include "text/utf8.h"

using namespace parlo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);

    // The input as chat text (always well-formed UTF-8): escaped, it types each character as
    // itself, unmodified.
    const std::string text = ValidUtf8(bytes);
    const auto typed = ParseKeySequence(EscapeKeys(text));
    PARLO_REQUIRE(typed.has_value(), "an escaped text is a valid sequence");
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size(); i += DecodeUtf8(text, i).length, ++k) {
        PARLO_REQUIRE(k < typed->size(), "one key per character");
        PARLO_REQUIRE(((*typed)[k] == KeyToken{NamedKey::None, DecodeUtf8(text, i).code_point}),
                      "each key is the literal character, without Shift, Ctrl or Alt");
    }
    PARLO_REQUIRE(k == typed->size(), "one key per character");

    // The input as a sequence: whatever it parses to, the plain characters among it, escaped
    // again, parse back to the same keys.
    if (const auto keys = ParseKeySequence(bytes)) {
        PARLO_REQUIRE(keys->size() <= bytes.size(), "never more keys than characters");
        std::string plain;
        std::size_t plain_keys = 0;
        for (const KeyToken& key : *keys) {
            if (key.key != NamedKey::None || key.shift || key.ctrl || key.alt) continue;
            AppendUtf8(plain, key.character);
            ++plain_keys;
        }
        const auto again = ParseKeySequence(EscapeKeys(plain));
        PARLO_REQUIRE(again && again->size() == plain_keys, "plain keys survive escaping");
    }
    return 0;
}
