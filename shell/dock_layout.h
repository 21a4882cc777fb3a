#pragma once
// The arrangement of the seven panes and its file "docklayout.dat". This file is the only
// one that reads or writes it.
//
// The file lies in the user's configuration folder of the program. Its content, in
// QDataStream form: the layout version 6 (a 32-bit integer), the size of the whole file in
// bytes (a 32-bit integer), Qt's saved state of the main window's docks, Qt's saved
// geometry of the main window (its size, place and whether it is maximised; may be empty),
// and last the 32 bytes of the SHA-256 hash (QCryptographicHash) of everything before them.
//
// Qt does not validate a saved state: a damaged one can crash QMainWindow::restoreState.
// So a file whose size, version or hash does not match, or whose parts do not fill it
// exactly, is ignored and the default arrangement stays; a restored geometry is used only
// when the window then lies on an available screen. Nothing of this is ever reported; the
// next save replaces the file. Files of version 5 and before carried no hash and are
// ignored like damaged ones.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace vorlan {

class Vorlan;

inline constexpr std::int32_t DOCK_LAYOUT_VERSION = 6;
// A layout of seven panes takes well under a kilobyte; a larger file is not ours.
inline constexpr std::int64_t MAX_DOCK_LAYOUT_BYTES = 1 << 20;

// The two parts of a layout file.
struct SavedDockLayout {
    QByteArray state;     // QMainWindow::saveState(DOCK_LAYOUT_VERSION); never empty
    QByteArray geometry;  // QWidget::saveGeometry(); empty when none was kept
};

// The bytes of a layout file holding these parts.
QByteArray composeDockLayout(const SavedDockLayout& layout);
// The parts of a layout file; nullopt unless its size, version and hash match and its parts
// fill it exactly.
std::optional<SavedDockLayout> parseDockLayout(const QByteArray& bytes);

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
// none that fits. The arrangement is restored even when the kept geometry is not used.
//
// Qt may still crash on a state that passes every check (written by another Qt version or
// pane set, say). So a marker file is written before the restore and removed by
// finishDockLayoutRestore once the window is shown; a start that finds the marker keeps the
// default arrangement, and the next save replaces the file and removes the marker. At most
// one start is lost to such a file. Floating panes of the restored layout stay hidden
// until finishDockLayoutRestore.
bool restoreDockLayout(QMainWindow& window);
// Called once the window is shown: shows the floating panes of the restored layout, now
// that the window they belong to is on the screen, each kept on the screen with its frame
// (keepFloatingPaneOnScreen), and removes the marker. Returns the
// panes it showed (none after the first call).
QList<QDockWidget*> finishDockLayoutRestore(QMainWindow& window);
// The marker's path: "docklayout.dat.restoring" beside the layout file.
QString dockLayoutMarkerPath();
// Puts a parsed layout into the window: first the geometry, which is used only when the
// window then lies on an available screen (one that reaches beyond the screens is moved
// onto the screen that holds most of it, at its size; one that Qt refuses, that is too
// large for the screen, or maximised beyond it leaves the window's place and size as they
// were), then the arrangement; false (and the window unchanged) when Qt refuses the
// arrangement.
bool applyDockLayout(QMainWindow& window, const SavedDockLayout& layout);

// True when the window's place (its normal place, when it is maximised) with its frame lies
// wholly within the available area of one of the screens. Before the window manager has
// framed the window, a title bar of the style's height stands for the frame.
bool liesOnAvailableScreen(const QWidget& window);

// Floats a docked pane in a window of its own at the place and size it had in the main
// window (a pane behind another's tab at the place of the tab in front), moved (and
// shrunk, if need be) onto the screen it was on.
void floatPane(QDockWidget& dock);
// Moves (and shrinks, if need be) a floating pane with its frame onto the screen that
// holds most of it; one that lies on no screen at all (Qt parks a pane behind another's tab
// far off the window) comes over the main window instead of into a screen's corner. Does
// nothing to a docked pane. setUpDocking has every pane call it
// whenever it becomes floating, whichever way (the pane manager, a double click on its
// title bar, its float button, a restored layout).
void keepFloatingPaneOnScreen(QDockWidget& dock);

// Writes the window's layout; false when the file cannot be written.
bool saveDockLayout(const QMainWindow& window);

}  // namespace vorlan
