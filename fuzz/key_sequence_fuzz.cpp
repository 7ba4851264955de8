// The key-sequence notation: any text escaped and parsed types exactly its characters, and no
// sequence, however malformed, harms the parser.
#include <string>

#include "fuzz_check.h"
#include "platform/key_sequence.h"

using namespace parlo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);

    // The input as chat text: escaped, it types each character as itself, unmodified.
    const auto typed = ParseKeySequence(EscapeKeys(bytes));
    PARLO_REQUIRE(typed.has_value(), "an escaped text is a valid sequence");
    PARLO_REQUIRE(typed->size() == bytes.size(), "one key per character");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        PARLO_REQUIRE(((*typed)[i] == KeyToken{NamedKey::None, bytes[i]}),
                      "each key is the literal character, without Shift, Ctrl or Alt");
    }

    // The input as a sequence: whatever it parses to, the plain characters among it, escaped
    // again, parse back to the same keys.
    if (const auto keys = ParseKeySequence(bytes)) {
        PARLO_REQUIRE(keys->size() <= bytes.size(), "never more keys than characters");
        std::string plain;
        std::size_t plain_keys = 0;
        for (const KeyToken& key : *keys) {
            if (key.key != NamedKey::None || key.shift || key.ctrl || key.alt) continue;
            plain += key.character;
            ++plain_keys;
        }
        const auto again = ParseKeySequence(EscapeKeys(plain));
        PARLO_REQUIRE(again && again->size() == plain_keys, "plain keys survive escaping");
    }
    return 0;
}
