#pragma once
// Transcripts: inputs with the exact texts the Result pane shows after each, run through
// the headless runner vorlan_run. The file format is described in
// tests/interp/transcript_test.cpp. Header-only, so that any test program can use it.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace vorlan::test {

inline constexpr const char* TRANSCRIPT_SEPARATOR = "\xE2\x90\x9E";  // "␞", ends each output
inline constexpr const char* TRANSCRIPT_CR = "\xE2\x90\x8D";         // "␍", a carriage return
inline constexpr const char* TRANSCRIPT_ADDRESS = "{ADDR}";          // any address text

struct TranscriptCase {
    int line = 0;           // line of the first input line in the file
    std::string input;      // the input lines as given to the runner ("\n" between them)
    std::string expected;   // the expected Result pane text, placeholders still in it
};

inline std::vector<TranscriptCase> parseTranscript(const std::string& text)
{
    std::vector<TranscriptCase> cases;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    enum class State { BETWEEN, INPUT, EXPECTED } state = State::BETWEEN;
    TranscriptCase current;
    bool continued = false;
    bool firstExpectedLine = true;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (state != State::EXPECTED && line.rfind("$ ", 0) == 0 && (state == State::BETWEEN || continued)) {
            if (state == State::BETWEEN) {
                current = TranscriptCase{};
                current.line = lineNumber;
            } else {
                current.input += "\n";
            }
            const std::string input = line.substr(2);
            current.input += input;
            continued = !input.empty() && input.back() == '\\';
            state = continued ? State::INPUT : State::EXPECTED;
            firstExpectedLine = true;
            continue;
        }
        if (state == State::BETWEEN) {
            if (line.empty() || line[0] == '#')
                continue;
            ADD_FAILURE() << "transcript line " << lineNumber << " stands outside a case: " << line;
            continue;
        }
        if (state == State::INPUT) {
            ADD_FAILURE() << "transcript line " << lineNumber << ": an input ending in \\ needs a next \"$ \" line";
            state = State::EXPECTED;
        }
        if (line == TRANSCRIPT_SEPARATOR) {
            cases.push_back(current);
            state = State::BETWEEN;
            continue;
        }
        if (!firstExpectedLine)
            current.expected += "\n";
        current.expected += line;
        firstExpectedLine = false;
    }
    if (state != State::BETWEEN)
        ADD_FAILURE() << "the transcript ends inside a case (a \"" << TRANSCRIPT_SEPARATOR << "\" line is missing)";
    return cases;
}

inline std::vector<TranscriptCase> readTranscript(const std::string& path) { return parseTranscript(readFile(path)); }

// Runs a shell command and gives what it writes on standard output; `status`, when given,
// receives the command's wait status (-1 when it could not be started).
inline std::string commandOutput(const std::string& command, int* status = nullptr)
{
    std::string output;
    int waited = -1;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        waited = ::pclose(pipe);
    }
    if (status != nullptr)
        *status = waited;
    return output;
}

// Runs the inputs of the cases through the runner and gives its text after each input.
inline std::vector<std::string> runInputs(const std::string& runner, const std::vector<TranscriptCase>& cases)
{
    const auto inputPath = std::filesystem::temp_directory_path() /
                           ("vorlan_transcript_" + std::to_string(::getpid()) + "_" +
                            std::to_string(reinterpret_cast<std::uintptr_t>(&cases)) + ".txt");
    {
        std::ofstream file(inputPath, std::ios::binary);
        for (const TranscriptCase& c : cases)
            file << c.input << "\n";
    }
    const std::string output = commandOutput("'" + runner + "' '" + inputPath.string() + "' 2>/dev/null");
    std::filesystem::remove(inputPath);

    std::vector<std::string> outputs;
    const std::string separator = std::string("\n") + TRANSCRIPT_SEPARATOR + "\n";
    std::size_t start = 0;
    std::size_t found = 0;
    while ((found = output.find(separator, start)) != std::string::npos) {
        outputs.push_back(output.substr(start, found - start));
        start = found + separator.size();
    }
    return outputs;
}

// The expected text with "␍" for "\r" and "{ADDR}" for a run of upper-case hex digits.
inline bool matchesExpected(const std::string& expected, const std::string& actual)
{
    const std::string cr = TRANSCRIPT_CR;
    std::string pattern;
    for (std::size_t pos = 0; pos < expected.size();) {
        if (expected.compare(pos, cr.size(), cr) == 0) {
            pattern.push_back('\r');
            pos += cr.size();
        } else {
            pattern.push_back(expected[pos++]);
        }
    }
    std::size_t a = 0;
    std::size_t p = 0;
    const std::string address = TRANSCRIPT_ADDRESS;
    while (p < pattern.size()) {
        if (pattern.compare(p, address.size(), address) == 0) {
            const std::size_t begin = a;
            while (a < actual.size() && std::isxdigit(static_cast<unsigned char>(actual[a])) &&
                   !std::islower(static_cast<unsigned char>(actual[a])))
                ++a;
            if (a == begin)
                return false;
            p += address.size();
            continue;
        }
        if (a >= actual.size() || actual[a] != pattern[p])
            return false;
        ++a;
        ++p;
    }
    return a == actual.size();
}

}  // namespace vorlan::test
