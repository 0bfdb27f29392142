// Feeds arbitrary bytes to the decoder of server answers.
#include "platform/general_error.h"
#include "protocol/tclientparser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char*>(data), qsizetype(size));
    TClientParser parser;
    // Twice on one parser: the program reuses it, so whatever an answer
    // leaves behind must not upset the next one.
    for (int pass = 0; pass < 2; ++pass) {
        try {
            parser.Decode(answer);
        } catch (const GeneralError&) {
            // An answer whose values do not convert is refused this way.
        }
    }
    return 0;
}
