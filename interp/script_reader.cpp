/*
 * Cuts script text into statements and passes them one by one to an executor, descending into
 * included scripts as it meets them. runScriptFile records the top-level path and starts
 * readScript, which peeks at the next byte to choose between skipping, including and cutting a
 * statement, and calls itself for an include. The levels share one OpenScripts, which supplies the
 * base folders, the cycle check and the depth limit. A stop asked for by the executor travels up
 * as false, whereas errors and Cancel travel up as exceptions.
 */
#include "interp/script_reader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace vorlan {

namespace {

// Control characters count as well as the space, so the "\r" of a "\r\n" break is a blank; the end
// of the stream, being negative, is not.
bool isBlank(int c) { return c >= 0 && c <= 32; }

// low + (high - low) * position / size, cut towards zero; the product of a progress range
// and a file position does not fit in 64 bits for files of several gigabytes.
std::int64_t progressAt(std::int64_t low, std::int64_t high, std::int64_t position, std::int64_t size)
{
    // An unknown size arrives as 0; the progress then stays at the low end and the division below
    // never meets a zero.
    if (size <= 0)
        return low;
    const __int128 span = static_cast<__int128>(high - low) * position;
    return low + static_cast<std::int64_t>(span / size);
}

std::int64_t streamSize(std::istream& stream)
{
    const std::istream::pos_type here = stream.tellg();
    if (here == std::istream::pos_type(-1))
        return 0;
    stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream.tellg();
    stream.seekg(here);
    return end == std::istream::pos_type(-1) ? 0 : static_cast<std::int64_t>(end);
}

std::int64_t streamPosition(std::istream& stream)
{
    // readScript reads through the buffer, which sets no end-of-file bit on the stream, so tellg
    // can still answer after the last byte.
    const std::istream::pos_type here = stream.tellg();
    return here == std::istream::pos_type(-1) ? 0 : static_cast<std::int64_t>(here);
}

// A UTF-8 byte-order mark at the start of a script marks its encoding and is no part of
// its first statement: it is taken. Any other start is left as it is.
void skipByteOrderMark(std::streambuf& in)
{
    constexpr char MARK[] = "\xEF\xBB\xBF";
    if (in.sgetc() != static_cast<unsigned char>(MARK[0]))
        return;
    // The three bytes have to be taken to be compared, so the position is kept for a start that
    // only resembles the mark.
    const std::streambuf::pos_type start = in.pubseekoff(0, std::ios::cur, std::ios::in);
    char head[3] = {};
    if (in.sgetn(head, 3) == 3 && std::memcmp(head, MARK, 3) == 0)
        return;
    if (start != std::streambuf::pos_type(-1))
        in.pubseekpos(start, std::ios::in);
}

// The rest of the line after an include mark, its line break taken too.
std::string takeRestOfLine(std::streambuf& in, int& line)
{
    std::string rest;
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
        if (c == '\n') {
            ++line;
            break;
        }
        rest += static_cast<char>(c);
    }
    // This also drops the "\r" left by a "\r\n" break, which would otherwise become part of the
    // file name.
    while (!rest.empty() && isBlank(static_cast<unsigned char>(rest.back())))
        rest.pop_back();
    return rest;
}

// One statement from its first character up to a ";" outside brackets (taken, not kept)
// or to the end of the stream.
std::string takeStatement(std::streambuf& in, int& line)
{
    std::string statement;
    int depth = 0;
    bool endedByStream = true;
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
        if (c == ';' && depth == 0) {
            endedByStream = false;
            break;
        }
        // The kinds of bracket share one counter that never goes below zero: "f(1;2);" is cut at
        // its second ";", and a stray ")" does not keep the next ";" from ending the statement.
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if ((c == ')' || c == ']' || c == '}') && depth > 0)
            --depth;
        else if (c == '\n')
            ++line;
        statement += static_cast<char>(c);
    }
    if (endedByStream)
        while (!statement.empty() && isBlank(static_cast<unsigned char>(statement.back())))
            statement.pop_back();
    return statement;
}

}  // namespace

void OpenScripts::push(const std::string& key)
{
    m_order.push_back(key);
    m_keys.insert(key);
}

void OpenScripts::pop()
{
    // The key is read from m_order, so the set is updated before the entry goes; the list must not
    // be empty.
    m_keys.erase(m_order.back());
    m_order.pop_back();
}

std::string normalisedScriptPath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        full = path;
    return full.lexically_normal().string();
}

std::string scriptFolder(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool openScriptFile(const std::string& path, std::ifstream& file)
{
    std::error_code error;
    // Some platforms let a folder be opened like a file, so it is ruled out first.
    if (!std::filesystem::is_directory(path, error))
        file.open(path, std::ios::binary);
    return file.is_open();
}

std::string withEditorLineBreaks(const std::string& statement)
{
    std::string text;
    text.reserve(statement.size());
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        if (c == '\r' || c == '\n') {
            text += "\r\n";
            // The "\n" of a pair is passed over, or one break would come out as two.
            if (c == '\r' && i + 1 < statement.size() && statement[i + 1] == '\n')
                ++i;
        } else {
            text += c;
        }
    }
    return text;
}

std::string cannotOpenScriptText(const std::string& path)
{
    return "Cannot open file " + path + ".";
}

bool runScriptFile(std::istream& stream, const std::string& path, StatementExecutor& executor,
                   const ScriptProgress& progress)
{
    OpenScripts open;
    open.push(normalisedScriptPath(path));
    return readScript(stream, executor, progress, open, 0, SCRIPT_PROGRESS_TOTAL);
}

bool readScript(std::istream& stream, StatementExecutor& executor, const ScriptProgress& progress,
                OpenScripts& open, std::int64_t low, std::int64_t high)
{
    const std::int64_t size = streamSize(stream);
    std::streambuf* in = stream.rdbuf();
    if (in == nullptr)
        return true;
    skipByteOrderMark(*in);
    int line = 1;
    for (;;) {
        const int c = in->sgetc();
        if (c == std::char_traits<char>::eof())
            return true;
        if (isBlank(c)) {
            in->sbumpc();
            if (c == '\n')
                ++line;
            continue;
        }
        if (c == '@') {
            // takeRestOfLine advances `line`, but the error text must name the line of the mark.
            const int includeLine = line;
            const std::int64_t markAt = streamPosition(stream);
            in->sbumpc();
            const bool relativeToIncluding = in->sgetc() == '@';
            if (relativeToIncluding)
                in->sbumpc();
            const std::string name = takeRestOfLine(*in, line);
            // The reference points into `open`, so includePath is built before the push below can
            // move the entries.
            const std::string& base = relativeToIncluding ? open.last() : open.first();
            const std::string includePath =
                !name.empty() && name.front() == '/' ? name : scriptFolder(base) + name;
            const std::string key = normalisedScriptPath(includePath);
            // Only scripts still open count: the same file may be included twice in a row, since
            // the first is popped before the second is met.
            if (open.contains(key)) {
                throw ScriptError("circular script inclusion of " + includePath + " at " + open.last() + ":"
                                  + std::to_string(includeLine));
            }
            if (open.size() >= MAX_OPEN_SCRIPTS)
                throw ScriptError("script nesting too deep (" + std::to_string(open.size()) + " levels)");
            // The include gets the share of the range that its own line has in this file: a line
            // from byte 100 to 120 of 200, with the range 0 to 1000000000, gives 500000000 to
            // 600000000.
            const std::int64_t subLow = progressAt(low, high, markAt, size);
            const std::int64_t subHigh = progressAt(low, high, streamPosition(stream), size);
            std::ifstream included;
            if (!openScriptFile(includePath, included))
                throw ScriptError("error opening script file '" + includePath + "'");
            open.push(key);
            if (!readScript(included, executor, progress, open, subLow, subHigh))
                return false;
            open.pop();
            continue;
        }
        std::string statement;
        if (c == '=') {
            // A lone "=" is a statement of its own.
            in->sbumpc();
            statement = "=";
        } else if (c == ';') {
            // An empty statement runs nothing.
            in->sbumpc();
            continue;
        } else {
            statement = takeStatement(*in, line);
        }
        if (!executor.executeStatement(statement))
            return false;
        // An empty callback is allowed and means no progress and no Cancel.
        if (progress && progress(progressAt(low, high, streamPosition(stream), size), SCRIPT_PROGRESS_TOTAL))
            throw ScriptAborted();
    }
}

}  // namespace vorlan
