// libFuzzer entry: see DialectFuzzTarget.h.
#include "DialectFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zeblo_fuzz::runDialectInput(data, size);
    return 0;
}
