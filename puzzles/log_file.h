#pragma once
// Appending a record to a log file without ever spoiling the file: the old content and the
// record go into a temporary file beside it, which then replaces the log by a rename.
#include <string>

namespace vorlan {

// Appends `text` to the file at `path` (created when missing). False when anything failed;
// the log is then as it was before the call.
bool appendToLogFile(const std::string& path, const std::string& text);

}  // namespace vorlan
