// A log is appended through a copy: a failure half-way (a full disk, a folder without write
// permission, a log name taken by a folder) leaves the old log untouched and is reported to
// the caller, which tells the user.
#include "puzzles/log_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace vorlan {

bool appendToLogFile(const std::string& path, const std::string& text)
{
    namespace fs = std::filesystem;
    const fs::path log(path);
    const fs::path temporary(path + ".tmp");
    std::error_code error;
    const fs::file_status status = fs::status(log, error);
    if (error && status.type() != fs::file_type::not_found)
        return false;
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status))
        return false;

    auto failed = [&temporary] {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    };
    if (exists && !fs::copy_file(log, temporary, fs::copy_options::overwrite_existing, error))
        return failed();
    {
        std::ofstream file(temporary, exists ? std::ios::binary | std::ios::app : std::ios::binary | std::ios::trunc);
        if (!file)
            return failed();
        file << text;
        file.close();
        if (file.fail())
            return failed();
    }
    fs::rename(temporary, log, error);
    if (error)
        return failed();
    return true;
}

}  // namespace vorlan
