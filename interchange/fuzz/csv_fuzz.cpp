// Fuzz target of the Csv reader: read, take, write, read again.
#include "FuzzRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vornel::interchange::fuzz::checkRoundTrip(vornel::interchange::FileFormat::Csv, data, size);
}
