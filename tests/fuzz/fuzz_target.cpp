// The libFuzzer target: every input is a short session of typed lines (see fuzz_entry.h).
// Built only by scripts/fuzz.sh, with clang and -fsanitize=fuzzer,address,undefined.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entry.h"

// GMP-ECM 7 leaves the GMP integers of its curves allocated (ell_curve_init); the leak is
// the library's, and small. Only builds with LeakSanitizer read this hook.
extern "C" const char* __lsan_default_suppressions() { return "leak:ell_curve_init\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vorlan::fuzz::runInput(data, size);
    return 0;
}
