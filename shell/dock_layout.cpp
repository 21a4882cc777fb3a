#include "shell/dock_layout.h"

#include <QDataStream>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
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

struct PaneSlot {
    QWidget* pane;
    const char* title;
    QSize initialSize;
};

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
    const QRect docked(dock.mapToGlobal(QPoint(0, 0)), dock.size());
    const QScreen* screen = QGuiApplication::screenAt(docked.center());
    if (screen == nullptr)
        screen = dock.screen();
    const QRect free = screen->availableGeometry();
    dock.setFloating(true);
    // The frame around the floating pane must fit on the screen as well.
    const QRect inner = dock.geometry();
    const QRect outer = dock.frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    QRect place = docked.marginsAdded(frame);
    place.setSize(place.size().boundedTo(free.size()));
    place.moveLeft(std::clamp(place.left(), free.left(), free.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), free.top(), free.bottom() + 1 - place.height()));
    dock.setGeometry(place.marginsRemoved(frame));
}

bool restoreDockLayout(QMainWindow& window)
{
    QFile file(dockLayoutPath());
    if (file.size() <= 0 || file.size() > MAX_DOCK_LAYOUT_BYTES || !file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    in.setVersion(STREAM_VERSION);
    qint32 version = 0;
    QByteArray state;
    QByteArray geometry;
    in >> version;
    if (in.status() != QDataStream::Ok || version != DOCK_LAYOUT_VERSION)
        return false;
    in >> state;
    if (in.status() != QDataStream::Ok || state.isEmpty())
        return false;
    if (!in.atEnd()) {
        in >> geometry;
        if (in.status() != QDataStream::Ok || geometry.isEmpty())
            return false;
    }
    // The window takes its size before the panes their share of it.
    const QByteArray previousGeometry = window.saveGeometry();
    if (!geometry.isEmpty() && !window.restoreGeometry(geometry))
        return false;
    if (window.restoreState(state, DOCK_LAYOUT_VERSION))
        return true;
    window.restoreGeometry(previousGeometry);
    return false;
}

bool saveDockLayout(const QMainWindow& window)
{
    const QString path = dockLayoutPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(STREAM_VERSION);
    out << qint32(DOCK_LAYOUT_VERSION) << window.saveState(DOCK_LAYOUT_VERSION) << window.saveGeometry();
    // Written aside and renamed, so that a failed write never leaves half a layout behind.
    return out.status() == QDataStream::Ok && writeFileWhole(path, bytes);
}

}  // namespace vorlan
