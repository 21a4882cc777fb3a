#include "shell/dock_layout.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <array>

#include "shell/panes/command_editor.h"
#include "shell/panes/table_pane.h"
#include "shell/panes/text_pane.h"
#include "shell/panes/trace_pane.h"
#include "shell/safe_file.h"
#include "shell/vorlan_window.h"

namespace vorlan {

namespace {

constexpr QDataStream::Version STREAM_VERSION = QDataStream::Qt_6_0;
constexpr QCryptographicHash::Algorithm HASH = QCryptographicHash::Sha256;
constexpr qsizetype HASH_BYTES = 32;
// The version and the size; a file holds them, the lengths of its two parts and the hash
// at least.
constexpr qsizetype HEADER_BYTES = 4 + 4;
constexpr qsizetype SMALLEST_FILE = HEADER_BYTES + 4 + 4 + HASH_BYTES;
// Set on the window while a layout it restored waits for the window to be shown, and on a
// floating pane of that layout that waits to be shown with it.
const char* const RESTORING_PROPERTY = "vorlanRestoringLayout";
const char* const HELD_BACK_PROPERTY = "vorlanShownWithWindow";

struct PaneSlot {
    QWidget* pane;
    const char* title;
    QSize initialSize;
};

QMargins frameMargins(const QWidget& widget)
{
    const QRect inner = widget.geometry();
    const QRect outer = widget.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The frame of a floating pane: none when Qt draws its title bar itself (a frameless
// window), else the window manager's or, before that has framed it, the main window's as
// an estimate of it.
QMargins paneFrame(const QDockWidget& dock)
{
    if (dock.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    QMargins frame = frameMargins(dock);
    if (frame.isNull() && dock.parentWidget() != nullptr)
        frame = frameMargins(*dock.parentWidget()->window());
    return frame;
}

// The screen that holds the largest part of `place`, else the one at its centre, else the
// widget's own.
const QScreen* screenHolding(const QRect& place, const QWidget& widget)
{
    const QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(place);
        const qint64 area = qint64(common.width()) * common.height();
        if (!common.isEmpty() && area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (best == nullptr)
        best = QGuiApplication::screenAt(place.center());
    if (best == nullptr)
        best = widget.screen();
    return best;
}

// `place` shrunk to fit into `free` and moved into it.
QRect placedWithin(QRect place, const QRect& free)
{
    place.setSize(place.size().boundedTo(free.size()));
    place.moveLeft(std::clamp(place.left(), free.left(), free.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), free.top(), free.bottom() + 1 - place.height()));
    return place;
}

// What restoreGeometry changes, so that it can be taken back.
struct WindowPlace {
    explicit WindowPlace(const QWidget& window)
        : geometry(window.geometry())
        , states(window.windowState())
        , moved(window.testAttribute(Qt::WA_Moved))
        , resized(window.testAttribute(Qt::WA_Resized))
    {
    }
    void putBack(QWidget& window) const
    {
        window.setWindowState(states);
        window.setGeometry(geometry);
        // A window never placed by the program is placed by the window manager.
        window.setAttribute(Qt::WA_Moved, moved);
        window.setAttribute(Qt::WA_Resized, resized);
    }

    QRect geometry;
    Qt::WindowStates states;
    bool moved;
    bool resized;
};

// The window's place (its normal place, when it is maximised) with its frame: the frame
// the window manager gave it or, before it has one, a title bar of the style's height
// above it (as Qt's restoreGeometry assumes). Invalid when the window has no valid place.
QRect framedPlace(const QWidget& window)
{
    QRect place = window.normalGeometry();
    if (!place.isValid())
        place = window.geometry();
    if (!place.isValid())
        return {};
    QMargins frame = frameMargins(window);
    if (frame.isNull() && !window.windowFlags().testFlag(Qt::FramelessWindowHint))
        frame = QMargins(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0, 0);
    return place.marginsAdded(frame);
}

// Leaves a window that lies on an available screen where it is; moves one that reaches
// beyond the screens onto the one that holds most of it (else its own screen), at its
// size. False, and the window perhaps moved, when it is maximised or full screen there,
// or too large for that screen.
bool bringOntoScreen(QWidget& window)
{
    if (liesOnAvailableScreen(window))
        return true;
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    const QRect framed = framedPlace(window);
    const QScreen* screen = framed.isValid() ? screenHolding(framed, window) : nullptr;
    if (screen == nullptr)
        return false;
    const QRect free = screen->availableGeometry();
    if (framed.width() > free.width() || framed.height() > free.height())
        return false;
    window.setGeometry(window.geometry().translated(placedWithin(framed, free).topLeft() - framed.topLeft()));
    return liesOnAvailableScreen(window);
}

// True when some of `place` lies on the available area of a screen.
bool onSomeScreen(const QRect& place)
{
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(place))
            return true;
    return false;
}

// Where a docked pane lies on the screen: its own place in the main window or, for a pane
// behind another's tab (which Qt parks outside the window), the place of the tab in front.
QRect dockedPlace(QDockWidget& dock)
{
    QWidget* parent = dock.parentWidget();
    if (parent == nullptr)
        return dock.geometry();
    QRect place = dock.geometry();
    if (auto* window = qobject_cast<QMainWindow*>(parent); window != nullptr && !window->rect().intersects(place))
        for (const QDockWidget* other : window->tabifiedDockWidgets(&dock))
            if (!other->isFloating() && window->rect().intersects(other->geometry())) {
                place = other->geometry();
                break;
            }
    return QRect(parent->mapToGlobal(place.topLeft()), place.size());
}

}  // namespace

QString dockLayoutPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/docklayout.dat";
}

void setUpDocking(Vorlan& window)
{
    const std::array<PaneSlot, 7> panes = {{
        {window.resultPane(), "Result", {500, 400}},
        {window.hintPane(), "Hint", {500, 400}},
        {window.infoPane(), "Info", {500, 400}},
        {window.commandEditor(), "Command", {500, 100}},
        {window.tracePane(), "Trace", {300, 200}},
        {window.listPane(), "List", {300, 200}},
        {window.variablesPane(), "Variables", {300, 200}},
    }};
    for (const PaneSlot& slot : panes) {
        auto* frame = new QDockWidget(slot.title, &window);
        // Qt's saved state recognises a dock by its object name.
        frame->setObjectName(slot.title);
        frame->setWidget(slot.pane);
        frame->setProperty("initialSize", slot.initialSize);
        // A pane hidden from the View menu leaves its frame as large as it was, so that it
        // comes back at its size.
        QSizePolicy policy = slot.pane->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        slot.pane->setSizePolicy(policy);
        window.addDockWidget(Qt::LeftDockWidgetArea, frame);
        // Qt floats a pane at the place it last floated at or where it lay docked, and
        // leaves it there even when that is off the screen. The frame is known only once
        // the pane is a window of its own, so the pane is placed after Qt is done.
        QObject::connect(frame, &QDockWidget::topLevelChanged, frame, [frame](bool floating) {
            if (floating)
                QTimer::singleShot(0, frame, [frame] { keepFloatingPaneOnScreen(*frame); });
        });
    }
    window.setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    applyDefaultDockLayout(window);
    restoreDockLayout(window);
}

void applyDefaultDockLayout(Vorlan& window)
{
    QDockWidget* result = window.dock("Result");
    QDockWidget* hint = window.dock("Hint");
    QDockWidget* info = window.dock("Info");
    QDockWidget* command = window.dock("Command");
    QDockWidget* trace = window.dock("Trace");
    QDockWidget* list = window.dock("List");
    QDockWidget* variables = window.dock("Variables");

    window.setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    window.setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    for (QDockWidget* frame : {result, hint, info, command, trace, list, variables}) {
        frame->setFloating(false);
        frame->show();
    }
    window.addDockWidget(Qt::LeftDockWidgetArea, result);
    window.splitDockWidget(result, hint, Qt::Vertical);
    window.tabifyDockWidget(hint, info);
    window.addDockWidget(Qt::RightDockWidgetArea, trace);
    window.splitDockWidget(trace, variables, Qt::Vertical);
    window.tabifyDockWidget(variables, list);
    window.addDockWidget(Qt::BottomDockWidgetArea, command);
    hint->raise();
    variables->raise();

    // The sizes the panes ask for at least serve as their first sizes; the Hint pane only
    // greets, so Result gets most of the height.
    window.resize(1100, 780);
    window.resizeDocks({result, trace}, {700, 360}, Qt::Horizontal);
    window.resizeDocks({result, hint}, {400, 200}, Qt::Vertical);
    window.resizeDocks({trace, variables}, {300, 300}, Qt::Vertical);
    window.resizeDocks({command}, {100}, Qt::Vertical);
}

void floatPane(QDockWidget& dock)
{
    if (dock.isFloating())
        return;
    const QRect docked = dockedPlace(dock);
    dock.setFloating(true);
    dock.setGeometry(docked);
    keepFloatingPaneOnScreen(dock);
}

void keepFloatingPaneOnScreen(QDockWidget& dock)
{
    if (!dock.isFloating())
        return;
    // The frame around the floating pane must fit on the screen as well.
    const QMargins frame = paneFrame(dock);
    const QRect outer = dock.geometry().marginsAdded(frame);
    QRect wanted = outer;
    // A place on no screen at all is no place the user chose (Qt parks a pane behind
    // another's tab far off the window, and such a place can be floated, saved and
    // restored): moved onto the nearest screen it would come into the screen's corner. It
    // comes over the main window instead.
    const QWidget* window = dock.parentWidget() != nullptr ? dock.parentWidget()->window() : nullptr;
    if (window != nullptr && !onSomeScreen(outer))
        wanted.moveCenter(window->frameGeometry().center());
    const QScreen* screen = screenHolding(wanted, dock);
    if (screen == nullptr)
        return;
    const QRect place = placedWithin(wanted, screen->availableGeometry());
    if (place != outer)
        dock.setGeometry(place.marginsRemoved(frame));
}

QByteArray composeDockLayout(const SavedDockLayout& layout)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(STREAM_VERSION);
        // The size is filled in once it is known.
        out << qint32(DOCK_LAYOUT_VERSION) << qint32(0) << layout.state << layout.geometry;
        if (out.status() != QDataStream::Ok)
            return QByteArray();
    }
    const qsizetype size = bytes.size() + HASH_BYTES;
    if (size > MAX_DOCK_LAYOUT_BYTES)
        return QByteArray();
    qToBigEndian(qint32(size), bytes.data() + 4);
    bytes += QCryptographicHash::hash(bytes, HASH);
    return bytes;
}

std::optional<SavedDockLayout> parseDockLayout(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    if (size < SMALLEST_FILE || size > MAX_DOCK_LAYOUT_BYTES)
        return std::nullopt;
    const QByteArray body = bytes.first(size - HASH_BYTES);
    if (QCryptographicHash::hash(body, HASH) != bytes.last(HASH_BYTES))
        return std::nullopt;
    QDataStream in(body);
    in.setVersion(STREAM_VERSION);
    qint32 version = 0;
    qint32 declaredSize = 0;
    in >> version >> declaredSize;
    if (in.status() != QDataStream::Ok || version != DOCK_LAYOUT_VERSION || declaredSize != size)
        return std::nullopt;
    SavedDockLayout layout;
    in >> layout.state >> layout.geometry;
    if (in.status() != QDataStream::Ok || !in.atEnd() || layout.state.isEmpty())
        return std::nullopt;
    return layout;
}

bool liesOnAvailableScreen(const QWidget& window)
{
    const QRect framed = framedPlace(window);
    if (!framed.isValid())
        return false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(framed))
            return true;
    return false;
}

bool applyDockLayout(QMainWindow& window, const SavedDockLayout& layout)
{
    // The window takes its size before the panes their share of it.
    const WindowPlace before(window);
    if (!layout.geometry.isEmpty() && (!window.restoreGeometry(layout.geometry) || !bringOntoScreen(window)))
        before.putBack(window);
    if (window.restoreState(layout.state, DOCK_LAYOUT_VERSION))
        return true;
    before.putBack(window);
    return false;
}

QString dockLayoutMarkerPath()
{
    return dockLayoutPath() + ".restoring";
}

bool restoreDockLayout(QMainWindow& window)
{
    QFile file(dockLayoutPath());
    if (file.size() <= 0 || file.size() > MAX_DOCK_LAYOUT_BYTES || !file.open(QIODevice::ReadOnly))
        return false;
    // A start that began to restore this file and never got its window onto the screen left
    // the marker behind: Qt may have crashed on it. The default arrangement stays until a
    // save replaces the file.
    const QString marker = dockLayoutMarkerPath();
    if (QFileInfo::exists(marker))
        return false;
    const std::optional<SavedDockLayout> layout = parseDockLayout(file.read(MAX_DOCK_LAYOUT_BYTES + 1));
    // Without the marker a crash could not be told at the next start, so nothing is restored.
    if (!layout.has_value() || !writeFileWhole(marker, QByteArray()))
        return false;
    window.setProperty(RESTORING_PROPERTY, true);
    // Qt shows a restored floating pane at once, as a window of its own, and the window's
    // show would show it again before the window itself. A window manager maps it then
    // without the window it belongs to and stacks it like any other window, so that the
    // first click into the window hides it. It waits until the window is shown instead,
    // as a pane floated by hand does. Meanwhile it is kept off the screen altogether: a
    // window mapped and at once unmapped again may still be the window manager's when it
    // is mapped the next time, which then never puts it on the screen.
    const QList<QDockWidget*> frames = window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly);
    for (QDockWidget* frame : frames)
        frame->setAttribute(Qt::WA_DontShowOnScreen, true);
    const bool applied = applyDockLayout(window, *layout);
    for (QDockWidget* frame : frames) {
        if (applied && frame->isFloating() && !frame->isHidden()) {
            frame->hide();
            frame->setProperty(HELD_BACK_PROPERTY, true);
        }
        frame->setAttribute(Qt::WA_DontShowOnScreen, false);
    }
    return applied;
}

QList<QDockWidget*> finishDockLayoutRestore(QMainWindow& window)
{
    QList<QDockWidget*> shown;
    for (QDockWidget* frame : window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (frame->property(HELD_BACK_PROPERTY).toBool()) {
            frame->setProperty(HELD_BACK_PROPERTY, QVariant());
            frame->show();
            // Qt has put the pane onto the screen's whole area; the frame and the screen's
            // panels count too.
            keepFloatingPaneOnScreen(*frame);
            shown << frame;
        }
    if (window.property(RESTORING_PROPERTY).toBool()) {
        window.setProperty(RESTORING_PROPERTY, QVariant());
        QFile::remove(dockLayoutMarkerPath());
    }
    return shown;
}

bool saveDockLayout(const QMainWindow& window)
{
    const QString path = dockLayoutPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // A floating pane of the restored layout that waits for the window to be shown (the
    // window is closed at once) is a shown pane all the same: Qt saves a hidden pane as
    // closed, and the pane would be gone from every later start. For the save it is shown,
    // but not on the screen.
    QList<QDockWidget*> heldBack;
    for (QDockWidget* frame : window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (frame->property(HELD_BACK_PROPERTY).toBool()) {
            frame->setAttribute(Qt::WA_DontShowOnScreen, true);
            frame->show();
            heldBack << frame;
        }
    const QByteArray state = window.saveState(DOCK_LAYOUT_VERSION);
    for (QDockWidget* frame : heldBack) {
        frame->hide();
        frame->setAttribute(Qt::WA_DontShowOnScreen, false);
    }
    const QByteArray bytes = composeDockLayout({state, window.saveGeometry()});
    // Written aside and renamed, so that a failed write never leaves half a layout behind.
    if (bytes.isEmpty() || !writeFileWhole(path, bytes))
        return false;
    // The file that a start may have failed on is replaced: the next start restores again.
    QFile::remove(dockLayoutMarkerPath());
    return true;
}

}  // namespace vorlan

