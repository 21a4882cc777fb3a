#pragma once
// One window's session for the tests of the series and puzzle built-ins: the session of
// tests/support, whose run answers the Result text and what that input wrote to the
// process's standard output together.
#include <string>
#include <utility>

#include "support/session.h"

namespace vorlan::test {

struct Answer {
    std::string result;   // the Result pane's text
    std::string console;  // the lines written to the process's standard output
};

class PuzzleSession : public Session {
public:
    Answer run(const std::string& input)
    {
        std::string result = Session::run(input);
        return {std::move(result), console.str()};
    }
};

// The closing of a call: the frame, a line end and the prompt.
inline const std::string CLOSING = "\n------------------------\n\n>> ";

}  // namespace vorlan::test
