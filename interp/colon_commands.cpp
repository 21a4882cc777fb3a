// The colon commands: stopping, clearing and listing variables, the calculating mode and
// the expand flag, clearing the Trace pane, and the console texts.
#include <cinttypes>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/calc_engine.h"
#include "interp/console_texts.h"
#include "interp/interpreter.h"
#include "interp/statement.h"
#include "interp/window_services.h"

namespace vorlan {

// Returning the char array builds a std::string from it before the local buffer goes away, so the
// caller owns its own copy of the digits.
std::string addressText(const void* address)
{
    // Upper-case hexadecimal digits, as many as a pointer has ("00B6B9E0" in a 32-bit build).
    char text[2 * sizeof(std::uintptr_t) + 1];
    // The * in the format reads its width as an int, hence the cast from size_t. The 0 flag pads
    // on the left: 0xB6B9E0 gives 8 digits for a 4-byte pointer and 16 for an 8-byte one, and the
    // buffer has one place more for the closing zero.
    std::snprintf(text, sizeof text, "%0*" PRIXPTR, static_cast<int>(2 * sizeof(std::uintptr_t)),
                  reinterpret_cast<std::uintptr_t>(address));
    return text;
}

namespace {

// The index is the number handed to setMode in writeMode: 0, 1, 2. A new mode needs its name here,
// a branch there and a wider range check in the query.
const char* const MODE_NAMES[] = {"numerical", "fraction", "polyn"};

// Sets the mode by its exact, case-sensitive name, or reports it when the value is empty. Anything
// else prints the syntax and leaves the mode as it was.
void writeMode(CalcEngine& engine, const std::string& value, std::ostream& out)
{
    if (value == "fraction") {
        engine.setMode(1);
        out << "Switch into fraction calculating mode." << std::endl
            << "e.g., 1/2+1/3 will return 5/6" << std::endl << "\n>> ";
    } else if (value == "numerical") {
        engine.setMode(0);
        out << "Switch into numerical calculating mode." << std::endl
            << "e.g., 1/2+1/3 will return 0.83333333" << std::endl << "\n>> ";
    } else if (value == "polyn") {
        engine.setMode(2);
        out << "Switch into polynomial mode." << std::endl << "\n>> ";
    } else if (value.empty()) {
        const int mode = engine.getMode();
        // The range check keeps a mode outside 0 to 2 from indexing past the array; such a mode
        // prints an empty name.
        out << "Calculating mode: " << (mode >= 0 && mode <= 2 ? MODE_NAMES[mode] : "") << std::endl << "\n>> ";
    } else {
        out << "Syntax:\n\t:mode=numerical\n\t:mode=fraction\n\t:mode=polyn\nor\n\t:mode\n"
               "\t\tThis will print the current calculating mode."
            << std::endl << "\n>> ";
    }
}

void writeExpand(CalcEngine& engine, const std::string& value, std::ostream& out)
{
    // Only these spellings count: "oN" or "yes" ends in the syntax text below, and the setting
    // stays unchanged.
    if (value == "on" || value == "ON" || value == "On" || value == "1") {
        engine.setExpand(1);
        out << "Expand on. In fraction calculation mode," << std::endl
            << "e.g., (a+b)*(c+d) will return a*c+a*d+b*c+b*d." << std::endl << "\n>> ";
    } else if (value == "off" || value == "OFF" || value == "Off" || value == "0") {
        engine.setExpand(0);
        out << "Expand Off." << std::endl << "e.g., (a+b)*(c+d) will return (a+b)*(c+d)." << std::endl << "\n>> ";
    } else if (value.empty()) {
        out << (engine.getExpand() ? "Expand : On" : "Expand : Off") << std::endl << "\n>> ";
    } else {
        out << "Syntax:\n:expand=on\nor\n:expand=off\nor:expand\n\tThis will print the current expand setting."
            << std::endl << "\n>> ";
    }
}

void clearVariables(VariableTable& table, std::ostream& out)
{
    // Each line is written before releaseValue, while the record still holds the value whose
    // address it shows. The table is emptied only after the loop, because clearing it inside would
    // invalidate the iteration.
    for (VariableRecord& record : table) {
        out << record.typeName << " : " << record.name << " = " << record.valueText << "  \t"
            << "Deleting variable at mem addr: " << addressText(record.valueAddress()) << std::endl;
        record.releaseValue();
    }
    table.clear();
    out << "info> All variables have been cleared." << std::endl << "--------------------------------" << std::endl
        << ">> ";
}

// Takes an ostringstream rather than an ostream because it has to empty the text as well as write
// to it.
void listVariables(const VariableTable& table, WindowServices& window, std::ostringstream& out)
{
    // Old rows go first, otherwise a second :list would add the same variables again below them.
    window.clearVariableRows();
    window.showVariables();
    // Drops whatever the run has written so far, so the listing stands alone in the output.
    out.str(std::string());
    out << "info> All variables are listed below." << std::endl;
    for (const VariableRecord& record : table) {
        window.appendVariableRow(record.name, record.valueText);
        out << record.typeName << " : " << record.name << " = " << record.valueText << "  \t"
            << "mem addr: " << addressText(record.valueAddress()) << std::endl;
    }
    out << "---*---*---*---\n" << std::endl << ">> ";
}

}  // namespace

// Returns -1 for the three quit words, without writing anything, and 0 for everything else, an
// unknown command included. Only mode and expand look at the value.
int runColonCommand(CalcEngine& engine, VariableTable& table, WindowServices& window, RunState& run,
                    const StatementRecord& record)
{
    const std::string& command = record.name;
    const std::string& value = record.valueText;
    std::ostringstream& out = run.out;

    if (command == "quit" || command == "q" || command == "exit")
        return -1;
    if (command == "clear") {
        clearVariables(table, out);
    } else if (command == "mode") {
        writeMode(engine, value, out);
    } else if (command == "expand") {
        writeExpand(engine, value, out);
    } else if (command == "help" || command == "h" || command == "more" || command == "thanks" ||
               command == "about" || command == "version" || command == "dev_history") {
        // The streams these writers return are ignored, since printDevHistory returns none; the
        // shared line after the chain reads the trace for all of them.
        if (command == "help" || command == "h")
            printHelp(engine);
        else if (command == "more")
            printMore(engine);
        else if (command == "thanks")
            printThanks(engine);
        else if (command == "about")
            printAbout(engine);
        else if (command == "version")
            printVersion(engine);
        else
            printDevHistory(engine);
        // str() gives a copy, so the text also stays in the trace after it has been added to the
        // output.
        out << engine.getTrace().str();
    } else if (command == "list") {
        listVariables(table, window, out);
    } else if (command == "clc") {
        // No prompt follows here: the output is left empty.
        out.str(std::string());
        window.clearTraceRows();
    } else {
        out << "info> Input error, please try again." << std::endl << ">> ";
    }
    return 0;
}

}  // namespace vorlan
