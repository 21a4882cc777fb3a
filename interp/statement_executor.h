#pragma once
// The interface through which a script reader hands statements to whoever runs them (the
// window, or the headless runner), one at a time. An executor answers whether the reader
// should go on with the next statement.
#include <string>

namespace vorlan {

class StatementExecutor {
public:
    virtual bool executeStatement(const std::string& statement) = 0;
    virtual ~StatementExecutor() = default;
};

}  // namespace vorlan
