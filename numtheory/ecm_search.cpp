#include "numtheory/ecm_search.h"

#include <ecm.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vorlan {
namespace {

// GMP-ECM 7.0 leaks the coordinates of one curve in every ecm_factor call (ell_curve_init
// inside ecm()). Under the leak checker those few bytes would end every run that factorised
// with curves in a leak report and a failing exit status; what the library allocates during
// the call is left out of the check instead. Our own objects around it are still checked.
class LibraryLeaksIgnored {
public:
#if defined(__SANITIZE_ADDRESS__)
    LibraryLeaksIgnored() { __lsan_disable(); }
    ~LibraryLeaksIgnored() { __lsan_enable(); }
#else
    LibraryLeaksIgnored() = default;
#endif
    LibraryLeaksIgnored(const LibraryLeaksIgnored&) = delete;
    LibraryLeaksIgnored& operator=(const LibraryLeaksIgnored&) = delete;
};

// Curves of the batch parametrisation, whose parameter is below 2^32 (GMP-ECM's
// "-sigma 1:s"); any such value above 1 gives a curve.
constexpr unsigned long CURVE_PARAMETER_BASE = 1000;

}  // namespace

bool ecmFindFactor(mpz_ptr factor, mpz_srcptr n, double b1, unsigned curves, unsigned long seed)
{
    mpz_t work, found;
    mpz_init_set(work, n);
    mpz_init(found);
    bool success = false;
    for (unsigned curve = 0; curve < curves && !success; ++curve) {
        ecm_params params;
        ecm_init(params);
        params->verbose = 0;
        // The curve is named by its parameter, so the same search finds the same factor
        // in every run; left at zero, GMP-ECM would pick one at random.
        params->param = ECM_PARAM_BATCH_SQUARE;
        mpz_set_ui(params->sigma, CURVE_PARAMETER_BASE + seed + curve);
        gmp_randseed_ui(params->rng, seed + curve);
        int status = 0;
        {
            [[maybe_unused]] const LibraryLeaksIgnored ignored;
            status = ecm_factor(found, work, b1, params);
        }
        ecm_clear(params);
        if (ECM_FACTOR_FOUND_P(status) && mpz_cmp_ui(found, 1) > 0 && mpz_cmp(found, n) < 0) {
            mpz_set(factor, found);
            success = true;
        }
    }
    mpz_clear(found);
    mpz_clear(work);
    return success;
}

}  // namespace vorlan
