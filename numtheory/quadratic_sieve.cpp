#include "numtheory/quadratic_sieve.h"

#include <flint/fmpz.h>
#include <flint/fmpz_factor.h>
#include <flint/qsieve.h>

#include "numtheory/siqs.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace vorlan {
namespace {

// FLINT's sieve keeps its relations in a file it creates in the current directory. When
// that directory is not writable the search runs in the temporary directory instead; the
// change of directory is process-wide, so such searches run one at a time.
class WritableDirectory {
public:
    WritableDirectory()
    {
        if (::access(".", W_OK) == 0)
            return;
        std::error_code error;
        m_previous = std::filesystem::current_path(error);
        if (error)
            return;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        if (!error) {
            m_lock = std::unique_lock<std::mutex>(mutex());
            std::filesystem::current_path(temporary, error);
            m_changed = !error;
        }
    }
    ~WritableDirectory()
    {
        if (m_changed) {
            std::error_code error;
            std::filesystem::current_path(m_previous, error);
        }
    }
    WritableDirectory(const WritableDirectory&) = delete;
    WritableDirectory& operator=(const WritableDirectory&) = delete;
    bool usable() const { return m_changed || m_previous.empty(); }

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    std::filesystem::path m_previous;
    std::unique_lock<std::mutex> m_lock;
    bool m_changed = false;
};

}  // namespace

bool quadraticSieveFactor(mpz_ptr factor, mpz_srcptr n)
{
    if (mpz_sizeinbase(n, 10) > QUADRATIC_SIEVE_MAX_DIGITS || mpz_sizeinbase(n, 2) <= 64)
        return false;
    if (siqsFactor(factor, n))
        return true;
    WritableDirectory directory;
    if (!directory.usable())
        return false;
    fmpz_t value;
    fmpz_init(value);
    fmpz_set_mpz(value, n);
    fmpz_factor_t found;
    fmpz_factor_init(found);
    qsieve_factor(found, value);
    bool success = false;
    mpz_t candidate;
    mpz_init(candidate);
    for (slong i = 0; i < found->num && !success; ++i) {
        fmpz_get_mpz(candidate, found->p + i);
        if (mpz_cmp_ui(candidate, 1) > 0 && mpz_cmp(candidate, n) < 0 && mpz_divisible_p(n, candidate)) {
            mpz_set(factor, candidate);
            success = true;
        }
    }
    mpz_clear(candidate);
    fmpz_factor_clear(found);
    fmpz_clear(value);
    return success;
}

}  // namespace vorlan
