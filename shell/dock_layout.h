#pragma once
// The arrangement of the seven panes and its file "docklayout.dat". This file is the only
// one that reads or writes it.
//
// The file lies in the user's configuration folder of the program. Its content: the
// layout version 5 (a 32-bit integer), then Qt's saved state of the main window's docks,
// then Qt's saved geometry of the main window (its size, place and whether it is
// maximised), all in QDataStream form. A file written before the geometry was kept ends
// after the state; it restores the arrangement in a window of the default size. A missing,
// short, foreign or damaged file leaves the default arrangement in place and is never
// reported.
#include <QString>
#include <cstdint>

class QDockWidget;
class QMainWindow;

namespace vorlan {

class Vorlan;

inline constexpr std::int32_t DOCK_LAYOUT_VERSION = 5;
// A layout of seven panes takes well under a kilobyte; a larger file is not ours.
inline constexpr std::int64_t MAX_DOCK_LAYOUT_BYTES = 1 << 20;

// The full path of "docklayout.dat".
QString dockLayoutPath();

// Puts the seven panes into dock frames, in the order Result, Hint, Info, Command, Trace,
// List, Variables, arranges them by default and then restores the saved layout, if any.
void setUpDocking(Vorlan& window);

// The arrangement used when no layout was saved: Command along the bottom, Result large on
// the left with Hint and Info as tabs below it, Trace and Variables (List as a tab beside
// it) on the right.
void applyDefaultDockLayout(Vorlan& window);

// Reads the saved layout into the window; false (and the window unchanged) when there is
// none that fits.
bool restoreDockLayout(QMainWindow& window);

// Floats a docked pane in a window of its own at the place and size it had in the main
// window, moved (and shrunk, if need be) onto the screen it was on.
void floatPane(QDockWidget& dock);

// Writes the window's layout; false when the file cannot be written.
bool saveDockLayout(const QMainWindow& window);

}  // namespace vorlan
