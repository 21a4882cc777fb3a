// The libFuzzer target: every input is a short session of typed lines (see fuzz_entry.h).
// Built only by scripts/fuzz.sh, with clang and -fsanitize=fuzzer,address,undefined.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vorlan::fuzz::runInput(data, size);
    return 0;
}
