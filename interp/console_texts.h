#pragma once
// The fixed console texts of the colon commands :help, :more, :thanks, :about, :version and
// :dev_history. Each writer empties the engine's trace and writes its text there; the
// interpreter then copies the trace into the output of the input. All but printDevHistory
// give back the trace stream.
//
// They take the engine as their first argument instead of being engine members, so that the
// texts stay together with the interpreter that shows them.
#include <sstream>

namespace vorlan {

class CalcEngine;

// The address the :about text names and the update download fetches from by default.
inline constexpr const char* DOWNLOAD_ADDRESS = "https://downloads.vorlan.org/vorlan-latest.zip";

// Written by the :about text after "Author: ".
inline constexpr const char* AUTHOR_NAME = "Vorlan developers";

// The program's version as :version writes it (through the stream's default double format).
inline constexpr double PROGRAM_VERSION = 0.542;

std::stringstream& printHelp(CalcEngine& engine);
std::stringstream& printMore(CalcEngine& engine);
std::stringstream& printThanks(CalcEngine& engine);
std::stringstream& printAbout(CalcEngine& engine);
std::stringstream& printVersion(CalcEngine& engine);
void printDevHistory(CalcEngine& engine);

}  // namespace vorlan
