// Reads arbitrary bytes as a request to the sandbox blog server.
#include "rpc_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RpcReader::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
