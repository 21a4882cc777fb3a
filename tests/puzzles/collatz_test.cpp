// Collatz and print3x1Maps: the chains, what the Result pane shows, and the exact records of
// the two log files, which the runs create in the working folder and append to. Every run
// works in a temporary folder of its own.
#include <gmp.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arith/gmp_text.h"
#include "puzzles/collatz.h"
#include "support/test_support.h"
#include "support/transcript.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;

// A fresh folder that the runs take as their working folder; removed at the end.
class CollatzFolder : public ::testing::Test {
protected:
    // Makes an empty folder and moves the whole process into it, so the bare file names in the
    // tests resolve there. The process id and the test's name go into the folder name, so tests
    // running side by side in different processes never share one.
    void SetUp() override
    {
        // Read before the switch below; afterwards the old working folder could no longer be asked
        // for.
        m_previous = fs::current_path();
        m_folder = fs::temp_directory_path() /
                   ("vorlan_collatz_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a crashed run could have the same name. Old logs in it would be
        // appended to, and the exact comparisons would then fail.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::current_path(m_folder);
    }
    // The working folder is restored first, because removing the folder the process stands in
    // fails on some platforms and leaves the process without a valid one on others.
    void TearDown() override
    {
        fs::current_path(m_previous);
        fs::remove_all(m_folder);
    }

    // Runs the transcript (inputs and expected Result texts) through vorlan_run in the folder.
    void runTranscript(const std::string& transcript)
    {
        const std::string runner = VORLAN_RUN_PATH;
        if (runner.empty())
            GTEST_SKIP() << "vorlan_run is not built";
        // Each case holds one input and the text expected for it. The cases share one working
        // folder, so their log records pile up in the order of the transcript.
        const std::vector<test::TranscriptCase> cases = test::parseTranscript(transcript);
        const std::vector<std::string> outputs = test::runInputs(runner, cases);
        // The loop below uses one index for both vectors, so a missing output has to stop here.
        // Inside the loop a mismatch is only recorded, and the remaining cases are still compared.
        ASSERT_EQ(outputs.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_TRUE(test::matchesExpected(cases[i].expected, outputs[i]))
                << cases[i].input << "\nexpected\n" << cases[i].expected << "\nactual\n" << outputs[i];
    }

    // Reads the file byte for byte, without any translation of line ends. A file that cannot be
    // opened reads as an empty string, so a missing log fails against the expected records instead
    // of throwing.
    static std::string contents(const std::string& name)
    {
        std::ifstream file(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fs::path m_previous;
    fs::path m_folder;
};

// Inputs are evaluated before the walk: 2^5 starts its chain at 32 and 2*3 repeats the chain of 6.
// The start 1 gives a chain of one number without an arrow. The last case covers a range, with
// both bounds included: 3, 4 and 5 make a total of 3.
const char* const FIRST_RUN = R"($ Collatz(1)
in> Collatz(1)
1


------------------------

>> 
␞
$ Collatz(6)
in> Collatz(6)
6-->3-->10-->5-->16-->8-->4-->2-->1


------------------------

>> 
␞
$ Collatz(27)
in> Collatz(27)
27-->82-->41-->124-->62-->31-->94-->47-->142-->71-->214-->107-->322-->161-->484-->242-->121-->364-->182-->91-->274-->137-->412-->206-->103-->310-->155-->466-->233-->700-->350-->175-->526-->263-->790-->395-->1186-->593-->1780-->890-->445-->1336-->668-->334-->167-->502-->251-->754-->377-->1132-->566-->283-->850-->425-->1276-->638-->319-->958-->479-->1438-->719-->2158-->1079-->3238-->1619-->4858-->2429-->7288-->3644-->1822-->911-->2734-->1367-->4102-->2051-->6154-->3077-->9232-->4616-->2308-->1154-->577-->1732-->866-->433-->1300-->650-->325-->976-->488-->244-->122-->61-->184-->92-->46-->23-->70-->35-->106-->53-->160-->80-->40-->20-->10-->5-->16-->8-->4-->2-->1


------------------------

>> 
␞
$ Collatz(2^5)
in> Collatz(2^5)
32-->16-->8-->4-->2-->1


------------------------

>> 
␞
$ Collatz(2*3)
in> Collatz(2*3)
6-->3-->10-->5-->16-->8-->4-->2-->1


------------------------

>> 
␞
$ print3x1Maps(3,5)
in> print3x1Maps(3,5)

3-->10-->5-->16-->8-->4-->2-->1

4-->2-->1

5-->16-->8-->4-->2-->1

Total: 3
>> 
␞
)";

// One record for each Collatz call above, in call order and without the chain. The count is the
// number of steps, not of numbers: the chain of 6 lists nine numbers and has count 8. The record
// names the computed value, so 2^5 appears as 32, and 2*3 adds a second record for 6 instead of
// being merged with the first.
const char* const MAP_RECORDS = "-----------------------------\nCollatz(1)\ncount: 0\n---------------\n"
                                "-----------------------------\nCollatz(6)\ncount: 8\n---------------\n"
                                "-----------------------------\nCollatz(27)\ncount: 111\n---------------\n"
                                "-----------------------------\nCollatz(32)\ncount: 5\n---------------\n"
                                "-----------------------------\nCollatz(6)\ncount: 8\n---------------\n";

// The records of print3x1Maps(3,5), one per number in the range. Here the chain itself is kept and
// the count comes after the closing dashes, so the two logs do not share a layout.
const char* const MAPS_RECORDS = "-----------------------------\n3-->10-->5-->16-->8-->4-->2-->1\n\n---------------\n"
                                 "count: 7\n"
                                 "-----------------------------\n4-->2-->1\n\n---------------\ncount: 2\n"
                                 "-----------------------------\n5-->16-->8-->4-->2-->1\n\n---------------\n"
                                 "count: 5\n";

TEST_F(CollatzFolder, LogFilesAreCreatedThenAppendedTo)
{
    // One transcript fills both logs. The second transcript below relies on these files still
    // being there, so the order of the two runs matters.
    runTranscript(FIRST_RUN);
    EXPECT_EQ(contents("CollatzMap.txt"), MAP_RECORDS);
    EXPECT_EQ(contents("CollatzMaps.txt"), MAPS_RECORDS);

    // A second run appends; the earlier records stay.
    runTranscript(R"($ Collatz(01)
in> Collatz(01)
1


------------------------

>> 
␞
$ print3x1Maps(1,1)
in> print3x1Maps(1,1)

1

Total: 1
>> 
␞
$ print3x1Maps(01,02)
in> print3x1Maps(01,02)

1

2-->1

Total: 2
>> 
␞
)");
    // The input 01 is recorded as 1, and the new record follows the old ones even though
    // Collatz(1) is already in the log.
    EXPECT_EQ(contents("CollatzMap.txt"),
              std::string(MAP_RECORDS) + "-----------------------------\nCollatz(1)\ncount: 0\n---------------\n");
    // Two calls add three records: 1 from the first, then 1 and 2 from the second. A number met
    // again is written again.
    EXPECT_EQ(contents("CollatzMaps.txt"),
              std::string(MAPS_RECORDS) + "-----------------------------\n1\n\n---------------\ncount: 0\n" +
                  "-----------------------------\n1\n\n---------------\ncount: 0\n" +
                  "-----------------------------\n2-->1\n\n---------------\ncount: 1\n");
    // A successful write must leave no temporary file behind.
    EXPECT_FALSE(fs::exists("CollatzMap.txt.tmp"));
}

// Covers refusals of the value, the syntax, the size and the range, and also two calls that end
// without a hint: reversed bounds, which report a total of -1, and a bound that is not a number.
// None of them may touch a log.
TEST_F(CollatzFolder, RefusedAndMalformedInputsWriteNoRecord)
{
    runTranscript(R"($ Collatz(0)
in> Collatz(0)
hint> 0 is not a positive integer, so its Collatz map never reaches 1.

------------------------

>> 
␞
$ Collatz(-6)
in> Collatz(0-6)
hint> -6 is not a positive integer, so its Collatz map never reaches 1.

------------------------

>> 
␞
$ Collatz(5/2)
in> Collatz(5/2)
hint> 2.5 is not a positive integer, so its Collatz map never reaches 1.

------------------------

>> 
␞
$ Collatz(a+)
in> Collatz(a+)
hint> a+ is not a valid infix expression.

------------------------

>> 
␞
$ Collatz(10^20000)
in> Collatz(10^20000)
hint> The Collatz map would take more than 1000000 steps or 10000000 characters; it is too long to write.

------------------------

>> 
␞
$ print3x1Maps(0,4)
in> print3x1Maps(0,4)
hint> 0 is not a positive integer, so its Collatz map never reaches 1.

------------------------

>> 
␞
$ print3x1Maps(,4)
in> print3x1Maps(,4)
hint> The bounds should be positive integers.

------------------------

>> 
␞
$ print3x1Maps(1,)
in> print3x1Maps(1,)
hint> The bounds should be positive integers.

------------------------

>> 
␞
$ print3x1Maps(1,1000001)
in> print3x1Maps(1,1000001)
hint> The range holds more than 1000000 numbers; it is too long to write.

------------------------

>> 
␞
$ print3x1Maps(5,3)
in> print3x1Maps(5,3)

3 is less than 5
Total: -1
>> 
␞
$ print3x1Maps(3,x)
in> print3x1Maps(3,x)

----------error--------------

>> 
␞
$ print3x1Maps(3)
in> print3x1Maps(3)
hint> the input is wrong.

------------------------

>> 
␞
)");
    // The chain of 10^1999 alone has more than ten million characters.
    const std::string large = "1" + std::string(1999, '0');
    // The range is a single number, so the limit on the size of the range cannot be the cause of
    // the refusal. The limit is reached during the walk itself, which must still leave no record.
    runTranscript("$ print3x1Maps(" + large + "," + large + ")\nin> print3x1Maps(" + large + "," + large +
                  ")\n\nhint> The Collatz maps would take more than 1000000 steps each or 10000000 characters in all; "
                  "they are too long to write.\n\n------------------------\n\n>> \n␞\n");
    // The logs must be absent, not merely empty: opening one before the input is accepted would
    // already fail here.
    EXPECT_FALSE(fs::exists("CollatzMap.txt"));
    EXPECT_FALSE(fs::exists("CollatzMaps.txt"));
}

TEST_F(CollatzFolder, AFailedWriteIsReportedAndTheOldLogStays)
{
    // The name of the first log is taken by a folder; the temporary file of the second is.
    fs::create_directory("CollatzMap.txt");
    { std::ofstream("CollatzMaps.txt") << "old record\n"; }
    // The stream in the statement above is a temporary that closes at the end of that statement,
    // so the old record is on disk before the run starts.
    fs::create_directory("CollatzMaps.txt.tmp");
    // A failed log write does not spoil the answer: the chain is still shown, the hint names the
    // log, and the range call still counts its number in the total.
    runTranscript(R"($ Collatz(4)
in> Collatz(4)
4-->2-->1

hint> The record could not be written to CollatzMap.txt.

------------------------

>> 
␞
$ print3x1Maps(2,2)
in> print3x1Maps(2,2)

2-->1

hint> The record could not be written to CollatzMaps.txt.
Total: 1
>> 
␞
)");
    EXPECT_TRUE(fs::is_directory("CollatzMap.txt"));
    // The existing log must keep its exact content when the new version cannot be prepared.
    EXPECT_EQ(contents("CollatzMaps.txt"), "old record\n");
}

// The chains against a plain GMP walk, across the change from machine words to GMP
// integers at 2^62.
TEST(CollatzChain, MatchesAPlainWalkAcrossTheWordLimit)
{
    // Checks the step count alone against the known 111 steps of 27, independently of the
    // reference walk below.
    EXPECT_EQ([] { std::string c; std::uint64_t s = 0; collatzChain("27", MAX_CHAIN_TEXT, c, s); return s; }(), 111u);
    std::mt19937_64& random = test::rng();
    // The large starts are 2^62-1, 2^62, 2^62+1, the whole part of 2^63/3, 2^64-1 and 2^64+1. They
    // lie on both sides of the limits of signed and unsigned 64-bit words, where a tripling could
    // overflow.
    std::vector<std::string> starts = {"1", "2", "3", "7", "4611686018427387903", "4611686018427387904",
                                       "4611686018427387905", "3074457345618258602", "18446744073709551615",
                                       "18446744073709551617"};
    for (int i = 0; i < 20; ++i) {
        GmpInteger value;
        mpz_set_ui(value.get(), random());
        // A shift of up to 70 bits spreads the starts from one machine word to about 134 bits.
        // Adding 1 after a non-zero shift makes the start odd, so the walk begins with a tripling
        // instead of a long run of halvings.
        mpz_mul_2exp(value.get(), value.get(), std::uniform_int_distribution<int>(0, 70)(random));
        mpz_add_ui(value.get(), value.get(), 1);
        starts.push_back(value.text());
    }
    for (const std::string& start : starts) {
        // The start is written without an arrow and each step adds one arrow and one number, so
        // the start 1 expects "1" and zero steps.
        std::string expected = start;
        std::uint64_t expectedSteps = 0;
        GmpInteger n(start);
        while (mpz_cmp_ui(n.get(), 1) != 0) {
            if (mpz_even_p(n.get()))
                mpz_tdiv_q_2exp(n.get(), n.get(), 1);
            else {
                mpz_mul_ui(n.get(), n.get(), 3);
                mpz_add_ui(n.get(), n.get(), 1);
            }
            expected += "-->" + n.text();
            ++expectedSteps;
        }
        std::string chain;
        std::uint64_t steps = 0;
        ASSERT_TRUE(collatzChain(start, MAX_CHAIN_TEXT, chain, steps)) << start;
        EXPECT_EQ(chain, expected) << start;
        EXPECT_EQ(steps, expectedSteps) << start;
        // One character less room than the chain needs refuses it.
        EXPECT_FALSE(collatzChain(start, expected.size() - 1, chain, steps)) << start;
    }
}

}  // namespace
}  // namespace vorlan
