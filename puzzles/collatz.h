#pragma once
// The 3x + 1 map (Collatz map): n/2 for even n, 3n + 1 for odd n, followed down to 1.
// Collatz(n) writes the chain of n and appends a short record to COLLATZ_MAP_LOG;
// print3x1Maps(from, to) writes the chains of a range and appends each chain to
// COLLATZ_MAPS_LOG. Both logs lie in the working folder.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace vorlan {

inline constexpr const char* COLLATZ_MAP_LOG = "CollatzMap.txt";
inline constexpr const char* COLLATZ_MAPS_LOG = "CollatzMaps.txt";

// The bounds of one input: the steps of one chain, the characters of all chains written,
// and the values of one range.
inline constexpr std::uint64_t MAX_CHAIN_STEPS = 1'000'000;
inline constexpr std::size_t MAX_CHAIN_TEXT = 10'000'000;
inline constexpr std::uint64_t MAX_MAP_VALUES = 1'000'000;

inline constexpr const char* NEVER_REACHES_ONE = " is not a positive integer, so its Collatz map never reaches 1.";
inline constexpr const char* CHAINS_TOO_LONG_TEXT =
    "The Collatz map would take more than 1000000 steps or 10000000 characters; it is too long to write.";
inline constexpr const char* MAPS_TOO_LONG_TEXT =
    "The Collatz maps would take more than 1000000 steps each or 10000000 characters in all; they are too long to "
    "write.";
inline constexpr const char* TOO_MANY_MAPS_TEXT =
    "The range holds more than 1000000 numbers; it is too long to write.";

// A text of digits that is not all zeros (leading zeros allowed).
bool isCollatzStart(const std::string& text);

// The chain of a start value that passes isCollatzStart: the start text as given, then
// "-->" and each next value, ending in 1; `steps` is the number of arrows. The map stops at
// the text "1", so "01" still takes the steps 4, 2, 1. False, with the chain incomplete,
// when it would take more than MAX_CHAIN_STEPS steps or more than `room` characters.
bool collatzChain(const std::string& start, std::size_t room, std::string& chain, std::uint64_t& steps);

// Collatz(start): writes the chain and two line ends into `out` and appends the record
// "-----------------------------", "Collatz(start)", "count: " + steps, "---------------"
// to the log at `logPath`; a log that cannot be written gets a hint line. Returns the
// steps, or -1 after the one refusal line of a chain too long to write.
std::int64_t collatzMap(const std::string& start, std::ostream& out, const std::string& logPath = COLLATZ_MAP_LOG);

// The refusal text for a range print3x1Maps does not run (an empty bound, a start at 0, a
// range beyond MAX_MAP_VALUES values), or the empty text. Bounds below each other are no
// refusal: print3x1Maps answers them itself.
std::string mapRangeRefusal(const std::string& from, const std::string& to);

// print3x1Maps(from, to) for digit texts: for every value from `from` to `to` the chain and
// two line ends into `out`, and to the log at `logPath` the record of the 29 dashes, the
// chain, an empty line, the 15 dashes and "count: " + steps. Returns the number of values,
// -1 after the line "to is less than from", or -2 after the one refusal line of chains too
// long to write. A log that cannot be written gets a hint line.
std::int64_t print3x1Maps(const std::string& from, const std::string& to, std::ostream& out,
                          const std::string& logPath = COLLATZ_MAPS_LOG);

}  // namespace vorlan
