// Replays every input kept from fuzzing through the interpreter. The inputs once crashed,
// hung or ran away with memory; under the sanitizer build this also checks that none of
// them reads out of bounds or overflows. Each file runs alone, so a failure names it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/fuzz_entry.h"

namespace {

std::vector<std::filesystem::path> corpusFiles()
{
    const std::filesystem::path folder = std::filesystem::path(VORLAN_CASES_DIR) / ".." / "fuzz" / "corpus";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzCorpus, EveryKeptInputRunsThroughTheInterpreter)
{
    const auto files = corpusFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        vorlan::fuzz::runInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

}  // namespace
