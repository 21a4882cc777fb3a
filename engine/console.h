#pragma once
// The process's standard output as the core sees it. Everything the core prints there
// (sieve listings, polynomial-mode results, 24-game solutions, ...) goes through
// coreOut(), so that tests and the headless runner can capture or redirect it.
#include <ostream>

namespace vorlan {

// The stream the core writes its console lines to; std::cout unless redirected.
std::ostream& coreOut();

// Redirects coreOut() to `stream` (nullptr restores std::cout) and returns the previous target.
std::ostream* setCoreOut(std::ostream* stream);

// Redirects coreOut() for the lifetime of the object.
class CoreOutRedirect {
public:
    explicit CoreOutRedirect(std::ostream& stream) : m_previous(setCoreOut(&stream)) {}
    ~CoreOutRedirect() { setCoreOut(m_previous); }
    CoreOutRedirect(const CoreOutRedirect&) = delete;
    CoreOutRedirect& operator=(const CoreOutRedirect&) = delete;

private:
    std::ostream* m_previous;
};

}  // namespace vorlan
