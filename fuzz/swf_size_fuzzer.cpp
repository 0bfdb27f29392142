// Reads arbitrary bytes as the start of a Flash movie.
#include "editing/swf_size.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    swfSizeFromHeader(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
