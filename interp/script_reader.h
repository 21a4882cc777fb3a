#pragma once
// The script reader: reads a script file of statements and hands each to an executor, as
// the Trace pane's "Run script.." does and `vorlan_run --script` does without a window.
//
// A script is text; a UTF-8 byte-order mark at its start is skipped. Blanks and line
// breaks between statements are skipped. A line whose first non-blank character is "@"
// includes another script: "@name" relative to the folder of the top-level script,
// "@@name" relative to the folder of the including one.
// Any other character begins a statement, which runs up to a ";" outside brackets ((), []
// and {}) or to the end of the file; so "A=[1,2;3,4];" is one statement. The ";" itself is
// not a part of it. A statement that ends with the file loses its trailing blanks.
//
// Errors (a circular include, nesting deeper than MAX_OPEN_SCRIPTS files, an include that
// cannot be opened, Cancel) are raised as ScriptError and pass up through every nested
// reader; the statements run before them keep their effects.
#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "interp/statement_executor.h"

namespace vorlan {

// Progress runs from 0 to this value over the top-level script.
inline constexpr std::int64_t SCRIPT_PROGRESS_TOTAL = 1000000000;
// At most this many scripts are open at once: the top-level one and its nested includes.
inline constexpr std::size_t MAX_OPEN_SCRIPTS = 10;

inline constexpr const char* SCRIPT_ABORTED_TEXT = "Aborted by user.";

// An error that ends a script run; its text is shown to the user as it is.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user pressed Cancel.
class ScriptAborted : public ScriptError {
public:
    ScriptAborted() : ScriptError(SCRIPT_ABORTED_TEXT) {}
};

// Called after every statement with the progress and SCRIPT_PROGRESS_TOTAL; answers true
// when the user asked to stop.
using ScriptProgress = std::function<bool(std::int64_t value, std::int64_t total)>;

// The scripts being read, the top-level one first, the one being read now last, each by
// its normalised full path.
class OpenScripts {
public:
    void push(const std::string& key);
    void pop();
    bool contains(const std::string& key) const { return m_keys.count(key) != 0; }
    std::size_t size() const { return m_order.size(); }
    const std::string& first() const { return m_order.front(); }
    const std::string& last() const { return m_order.back(); }

private:
    std::vector<std::string> m_order;
    std::unordered_set<std::string> m_keys;
};

// The absolute form of a path with "." and ".." resolved (symbolic links are not followed).
std::string normalisedScriptPath(const std::string& path);

// A path up to and including its last "/", "\" or ":"; empty when it has none.
std::string scriptFolder(const std::string& path);

// Opens the script file `path` for reading as bytes; false when it cannot be opened (a
// folder never can).
bool openScriptFile(const std::string& path, std::ifstream& file);

// Reads the already opened top-level script `stream`, whose file is `path`. True when it
// was read to its end; false when the executor asked to stop. Raises ScriptError.
bool runScriptFile(std::istream& stream, const std::string& path, StatementExecutor& executor,
                   const ScriptProgress& progress);

// Reads one script whose progress covers [low, high] of SCRIPT_PROGRESS_TOTAL; `open`
// holds it as its last entry. True when the stream was read to its end.
bool readScript(std::istream& stream, StatementExecutor& executor, const ScriptProgress& progress,
                OpenScripts& open, std::int64_t low, std::int64_t high);

// A statement as the command editor holds it and hands it on: every line break "\r\n".
std::string withEditorLineBreaks(const std::string& statement);

// The message shown when the chosen script cannot be opened, without the bold mark-up the
// window gives the path.
std::string cannotOpenScriptText(const std::string& path);

}  // namespace vorlan
