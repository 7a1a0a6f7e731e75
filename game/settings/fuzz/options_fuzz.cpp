// The options store of any content: read, write, read gives the same value,
// and the options file is read as its first record.
#include "FuzzSupport.h"
#include "GameOptions.h"

using namespace vornel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GameOptions read = GameOptions::fromBytes(data, size);
    // A text cut by a zero byte is written back padded: one pass of writing
    // settles the record, after which it reads and writes unchanged.
    const auto written = read.toBytes();
    const GameOptions again = GameOptions::fromBytes(written.data(), written.size());
    VORNEL_FUZZ_CHECK(again.toBytes() == written);
    VORNEL_FUZZ_CHECK(GameOptions::fromBytes(written.data(), written.size()) == again);

    const auto file = fuzz::scratchFile("options.prm", data, size);
    VORNEL_FUZZ_CHECK(readOptions(file) == read);
    VORNEL_FUZZ_CHECK(writeOptions(again, file));
    VORNEL_FUZZ_CHECK(readOptions(file) == again);
    return 0;
}
