// Fuzz target of the Moodle reader: read, take, write, read again.
#include "FuzzRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vornel::interchange::fuzz::checkRoundTrip(vornel::interchange::FileFormat::Moodle, data, size);
}
