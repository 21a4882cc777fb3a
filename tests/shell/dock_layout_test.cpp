// The pane arrangement and "docklayout.dat": written by the close box, restored at the
// next start, and a default arrangement whenever the file is missing or not ours.
#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QWindow>
#include <QtEndian>

#include "shell/dock_layout.h"
#include "shell_test_support.h"

using namespace vorlan;
using namespace vorlan::test;

namespace {

bool tabbedTogether(const Vorlan& window, const char* first, const char* second)
{
    return window.tabifiedDockWidgets(window.dock(first)).contains(window.dock(second));
}

// Empty when the window shows the default arrangement, else what differs.
QString differenceFromDefault(const Vorlan& window)
{
    QStringList faults;
    const auto expectArea = [&](const char* title, Qt::DockWidgetArea area) {
        if (window.dockWidgetArea(window.dock(title)) != area)
            faults << QString("%1 not in area %2").arg(title).arg(area);
        if (window.dock(title)->isFloating() || window.dock(title)->isHidden())
            faults << QString("%1 floating or hidden").arg(title);
    };
    expectArea("Result", Qt::LeftDockWidgetArea);
    expectArea("Hint", Qt::LeftDockWidgetArea);
    expectArea("Info", Qt::LeftDockWidgetArea);
    expectArea("Command", Qt::BottomDockWidgetArea);
    expectArea("Trace", Qt::RightDockWidgetArea);
    expectArea("Variables", Qt::RightDockWidgetArea);
    expectArea("List", Qt::RightDockWidgetArea);
    if (!tabbedTogether(window, "Hint", "Info"))
        faults << "Hint and Info not tabbed";
    if (!tabbedTogether(window, "Variables", "List"))
        faults << "Variables and List not tabbed";
    if (tabbedTogether(window, "Result", "Hint"))
        faults << "Result tabbed";
    return faults.join("; ");
}

// A layout file of the format before version 6: the version, the state and the geometry,
// without size and hash.
QByteArray unsealedLayoutFile(qint32 version, const QByteArray& state, const QByteArray& geometry)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << version << state << geometry;
    return bytes;
}

// A layout file built by hand: the version, the size (the true one when `size` is negative),
// the state, the geometry and `extra` bytes, then the SHA-256 hash of it all.
QByteArray sealedLayoutFile(qint32 version, qint32 size, const QByteArray& state, const QByteArray& geometry,
                            const QByteArray& extra = QByteArray())
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << version << qint32(0) << state << geometry;
    bytes += extra;
    const qint32 trueSize = qint32(bytes.size() + 32);
    qToBigEndian(size < 0 ? trueSize : size, bytes.data() + 4);
    return bytes + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Calls `seen` with every window of the program as it comes onto the screen (a window
// manager is asked to map it then), from its creation on, while the object lives.
class ScreenWatch : public QObject {
public:
    explicit ScreenWatch(std::function<void(QWindow*)> seen)
        : m_seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }
    ~ScreenWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(object);
        if (window != nullptr && event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
                if (visible)
                    m_seen(window);
            });
        return false;
    }

private:
    std::function<void(QWindow*)> m_seen;
};

// Closes a window of the default arrangement with the panes `floating` floating, so that
// the next start restores them floating.
void saveLayoutFloating(const QStringList& floating)
{
    Vorlan window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString& title : floating) {
        window.dock(title)->setFloating(true);
        QTRY_VERIFY(window.dock(title)->isVisible());
    }
    QVERIFY(window.close());
}

// Moves Command to the top, floats nothing, hides List and puts Info on the right.
void rearrange(Vorlan& window)
{
    window.addDockWidget(Qt::TopDockWidgetArea, window.dock("Command"));
    window.addDockWidget(Qt::RightDockWidgetArea, window.dock("Info"));
    window.dock("List")->hide();
}

// The dock state of a shown window after rearrange(), without its geometry.
QByteArray rearrangedState()
{
    Vorlan moved;
    moved.show();
    if (!QTest::qWaitForWindowExposed(&moved))
        return QByteArray();
    rearrange(moved);
    return moved.saveState(DOCK_LAYOUT_VERSION);
}

// The layout file that a rearranged window at a place and size of its own writes when it
// closes; Info floats in it. Empty when the window never showed.
QByteArray savedRearrangedLayout()
{
    ScopedConfigFolder scratch;
    {
        Vorlan window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return QByteArray();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        window.setGeometry(QRect(screen.topLeft() + QPoint(40, 30), QSize(640, 480)));
        rearrange(window);
        window.dock("Trace")->setFloating(true);
        QTest::qWait(20);
        window.close();
    }
    return readFile(dockLayoutPath());
}

// Starts a window on a layout file holding `bytes`; empty when it shows the default
// arrangement at the default size, else what differs.
QString startOn(const QByteArray& bytes)
{
    ScopedConfigFolder config;
    QDir().mkpath(QFileInfo(dockLayoutPath()).absolutePath());
    QFile file(dockLayoutPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return "the layout file cannot be written";
    file.close();
    Vorlan window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return "the window never showed";
    QString difference = differenceFromDefault(window);
    if (window.size() != QSize(1100, 780))
        difference += QString("; size %1x%2").arg(window.size().width()).arg(window.size().height());
    return difference;
}

}  // namespace

class DockLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartHasDefaultAndCloseWritesTheFile()
    {
        ScopedConfigFolder config;
        QVERIFY(!QFileInfo::exists(dockLayoutPath()));
        QVERIFY(dockLayoutPath().startsWith(config.path()));
        QVERIFY(dockLayoutPath().endsWith("/docklayout.dat"));
        Vorlan window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(differenceFromDefault(window), QString());
        QVERIFY(window.close());

        QFile file(dockLayoutPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The version, the size of the file, the parts, and the SHA-256 hash of all before it.
        QVERIFY(bytes.size() > 8 + 32);
        QCOMPARE(bytes.left(4), QByteArray("\0\0\0\6", 4));
        QCOMPARE(qFromBigEndian<qint32>(bytes.constData() + 4), qint32(bytes.size()));
        QCOMPARE(bytes.last(32), QCryptographicHash::hash(bytes.first(bytes.size() - 32), QCryptographicHash::Sha256));
        const std::optional<SavedDockLayout> parts = parseDockLayout(bytes);
        QVERIFY(parts.has_value());
        QVERIFY(!parts->state.isEmpty());
        QVERIFY(!parts->geometry.isEmpty());
        QCOMPARE(composeDockLayout(*parts), bytes);
    }

    void nextStartRestoresTheArrangement()
    {
        ScopedConfigFolder config;
        {
            Vorlan first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            rearrange(first);
            QVERIFY(first.close());
        }
        Vorlan second;
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCOMPARE(second.dockWidgetArea(second.dock("Command")), Qt::TopDockWidgetArea);
        QCOMPARE(second.dockWidgetArea(second.dock("Info")), Qt::RightDockWidgetArea);
        QVERIFY(second.dock("List")->isHidden());
        QVERIFY(!second.dock("Result")->isHidden());
        // The panes work as before in the restored frames.
        enter(second, ":list");
        QCOMPARE(traceRows(second), std::vector<std::string>({":list"}));
    }

    // The window comes back at the size and place it had, with the panes' arrangement.
    void nextStartRestoresTheWindowsSizeAndPlace()
    {
        ScopedConfigFolder config;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect kept(screen.topLeft() + QPoint(40, 30), QSize(640, 480));
        {
            Vorlan first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            first.setGeometry(kept);
            rearrange(first);
            QTest::qWait(20);
            QVERIFY(first.close());
        }
        Vorlan second;
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCOMPARE(second.geometry(), kept);
        QCOMPARE(second.dockWidgetArea(second.dock("Command")), Qt::TopDockWidgetArea);
        QCOMPARE(second.dockWidgetArea(second.dock("Info")), Qt::RightDockWidgetArea);
    }

    // A file without a usable geometry (none kept, or one Qt refuses) still gives its
    // arrangement, in a window of the default size.
    void layoutWithoutAUsableGeometryStillGivesItsArrangement_data()
    {
        QTest::addColumn<QByteArray>("geometry");
        QTest::newRow("no geometry") << QByteArray();
        QTest::newRow("garbage geometry") << QByteArray(60, '\x7f');
    }

    void layoutWithoutAUsableGeometryStillGivesItsArrangement()
    {
        QFETCH(QByteArray, geometry);
        ScopedConfigFolder config;
        const QByteArray movedState = rearrangedState();
        QVERIFY(!movedState.isEmpty());
        QVERIFY(QDir().mkpath(QFileInfo(dockLayoutPath()).absolutePath()));
        writeFile(dockLayoutPath(), composeDockLayout({movedState, geometry}));
        Vorlan window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(1100, 780));
        QCOMPARE(window.dockWidgetArea(window.dock("Command")), Qt::TopDockWidgetArea);
        QVERIFY(window.dock("List")->isHidden());
    }

    void filesThatAreNotOursGiveTheDefault_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray movedState;
        {
            ScopedConfigFolder scratch;
            movedState = rearrangedState();
        }
        QVERIFY(!movedState.isEmpty());
        const std::optional<SavedDockLayout> saved = parseDockLayout(savedRearrangedLayout());
        QVERIFY(saved.has_value());
        const QByteArray geometry = saved->geometry;
        QVERIFY(!geometry.isEmpty());
        const QByteArray good = composeDockLayout({movedState, geometry});
        QVERIFY(parseDockLayout(good).has_value());
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("Result Hint Info Command Trace List Variables\n");
        QTest::newRow("version only") << good.left(4);
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("hash cut off") << good.left(good.size() - 32);
        QTest::newRow("one byte more") << good + QByteArray(1, '\0');
        QTest::newRow("version 5 file without hash") << unsealedLayoutFile(5, movedState, geometry);
        QTest::newRow("version 6 parts without hash") << unsealedLayoutFile(DOCK_LAYOUT_VERSION, movedState, geometry);
        QTest::newRow("other version") << sealedLayoutFile(7, -1, movedState, geometry);
        QTest::newRow("older version") << sealedLayoutFile(5, -1, movedState, geometry);
        QTest::newRow("wrong size") << sealedLayoutFile(DOCK_LAYOUT_VERSION, good.size() + 1, movedState, geometry);
        QTest::newRow("bytes after the parts") << sealedLayoutFile(DOCK_LAYOUT_VERSION, -1, movedState, geometry, "x");
        QTest::newRow("no state") << sealedLayoutFile(DOCK_LAYOUT_VERSION, -1, QByteArray(), geometry);
        QTest::newRow("garbage state") << sealedLayoutFile(DOCK_LAYOUT_VERSION, -1, QByteArray(300, '\x7f'), geometry);
        QTest::newRow("hash of other bytes")
            << good.first(good.size() - 32) + QCryptographicHash::hash("x", QCryptographicHash::Sha256);
        QTest::newRow("huge length") << QByteArray("\0\0\0\6\x7f\xff\xff\xf0", 8);
        QTest::newRow("oversized") << good + QByteArray(MAX_DOCK_LAYOUT_BYTES, '\0');
    }

    void filesThatAreNotOursGiveTheDefault()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(startOn(bytes), QString());
    }

    // Every change of a single byte of a saved file (here each byte set to each of its 255
    // other values), every cut and one byte more make a file that is not read; the window
    // then starts with the default layout at the default size (started here for the bytes
    // of the header and a spread of the others, each changed in one bit).
    void everySingleByteChangeOfASavedFileGivesTheDefault()
    {
        const QByteArray saved = savedRearrangedLayout();
        QVERIFY(parseDockLayout(saved).has_value());
        QVERIFY(!startOn(saved).isEmpty());  // the saved layout itself is not the default

        QStringList read;
        QByteArray damaged = saved;
        for (qsizetype at = 0; at < saved.size(); ++at) {
            for (int value = 0; value < 256; ++value) {
                if (char(value) == saved[at])
                    continue;
                damaged[at] = char(value);
                if (parseDockLayout(damaged).has_value())
                    read << QString("byte %1 set to %2").arg(at).arg(value);
            }
            damaged[at] = saved[at];
        }
        for (qsizetype size = 0; size < saved.size(); ++size)
            if (parseDockLayout(saved.left(size)).has_value())
                read << QString("cut to %1 bytes").arg(size);
        for (qsizetype at = 0; at <= saved.size(); ++at)
            if (parseDockLayout(QByteArray(saved).insert(at, '\0')).has_value())
                read << QString("a byte put in at %1").arg(at);
        QCOMPARE(read.join("; "), QString());

        std::vector<qsizetype> started;
        for (qsizetype at = 0; at < 12; ++at)
            started.push_back(at);
        for (qsizetype at = 12; at < saved.size(); at += 7)
            started.push_back(at);
        started.push_back(saved.size() - 1);
        QStringList faults;
        for (const qsizetype at : started) {
            damaged = saved;
            damaged[at] = char(damaged[at] ^ (1 << (at % 8)));
            const QString difference = startOn(damaged);
            if (!difference.isEmpty())
                faults << QString("byte %1: %2").arg(at).arg(difference);
        }
        QCOMPARE(faults.join("\n"), QString());
    }

    // A damaged file stays until the next close writes a whole one in its place.
    void aDamagedFileIsReplacedAtTheNextSave()
    {
        QByteArray damaged = savedRearrangedLayout();
        QVERIFY(!damaged.isEmpty());
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x10);
        ScopedConfigFolder config;
        QVERIFY(QDir().mkpath(QFileInfo(dockLayoutPath()).absolutePath()));
        writeFile(dockLayoutPath(), damaged);
        {
            Vorlan first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            QCOMPARE(differenceFromDefault(first), QString());
            QCOMPARE(readFile(dockLayoutPath()), damaged);
            rearrange(first);
            QVERIFY(first.close());
        }
        QVERIFY(parseDockLayout(readFile(dockLayoutPath())).has_value());
        Vorlan second;
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCOMPARE(second.dockWidgetArea(second.dock("Command")), Qt::TopDockWidgetArea);
        QCOMPARE(second.dockWidgetArea(second.dock("Info")), Qt::RightDockWidgetArea);
    }

    // Qt can crash on a saved state that passes every check. The marker written before a
    // restore stays behind when a start never gets its window onto the screen; the next
    // start then keeps the default arrangement until a save replaces the file.
    void aStartThatDidNotFinishItsRestoreLeavesTheDefaultToTheNext()
    {
        const QByteArray saved = savedRearrangedLayout();
        QVERIFY(!saved.isEmpty());
        ScopedConfigFolder config;
        QVERIFY(QDir().mkpath(QFileInfo(dockLayoutPath()).absolutePath()));
        QCOMPARE(dockLayoutMarkerPath(), dockLayoutPath() + ".restoring");
        writeFile(dockLayoutPath(), saved);
        {
            // A start that restores the file: the marker lies there until the window is
            // shown, and not after.
            Vorlan restoring;
            QCOMPARE(restoring.dockWidgetArea(restoring.dock("Command")), Qt::TopDockWidgetArea);
            QVERIFY(QFileInfo::exists(dockLayoutMarkerPath()));
            restoring.show();
            QVERIFY(QTest::qWaitForWindowExposed(&restoring));
            QTRY_VERIFY(!QFileInfo::exists(dockLayoutMarkerPath()));
        }
        // What a start that crashed in the restore leaves behind.
        writeFile(dockLayoutMarkerPath(), QByteArray());
        for (int start = 0; start < 2; ++start) {
            Vorlan window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(differenceFromDefault(window), QString());
            QTest::qWait(20);
            QVERIFY(QFileInfo::exists(dockLayoutMarkerPath()));
            QCOMPARE(readFile(dockLayoutPath()), saved);
        }
        {
            Vorlan window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.addDockWidget(Qt::TopDockWidgetArea, window.dock("Trace"));
            QVERIFY(window.close());
        }
        QVERIFY(!QFileInfo::exists(dockLayoutMarkerPath()));
        Vorlan next;
        QCOMPARE(next.dockWidgetArea(next.dock("Trace")), Qt::TopDockWidgetArea);
    }

    // A pane floating in a restored layout is the same kind of window as one floated by
    // hand: it comes up once the window is on the screen (a window manager keeps it above
    // the window only then), with the same flags and the window as its transient parent.
    void restoredFloatingPanesComeUpAfterTheWindowLikePanesFloatedByHand()
    {
        ScopedConfigFolder config;
        {
            Vorlan first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            for (const char* title : {"Trace", "Command"})
                first.dock(title)->setFloating(true);
            QTest::qWait(20);
            QVERIFY(first.close());
        }
        Vorlan second;
        QStringList shownBeforeTheWindow;
        test::EventSpy spy(&second, QEvent::Show, [&] {
            for (const char* title : {"Trace", "Command"})
                if (second.dock(title)->isVisible())
                    shownBeforeTheWindow << title;
        });
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCOMPARE(shownBeforeTheWindow, QStringList());
        QDockWidget* byHand = second.dock("List");
        byHand->setFloating(true);
        QTRY_VERIFY(byHand->isVisible());
        for (const char* title : {"Trace", "Command"}) {
            QDockWidget* restored = second.dock(title);
            QTRY_VERIFY(restored->isVisible());
            QVERIFY(restored->isFloating());
            QCOMPARE(restored->windowFlags(), byHand->windowFlags());
            QVERIFY(restored->windowHandle() != nullptr);
            QCOMPARE(restored->windowHandle()->transientParent(), second.windowHandle());
        }
        QCOMPARE(byHand->windowHandle()->transientParent(), second.windowHandle());
    }

    // Floating panes of a restored layout come onto the screen once each, after the window:
    // a pane mapped during the restore and at once unmapped again may still belong to the
    // window manager when it is mapped again, which then leaves it off the screen.
    void restoredFloatingPanesComeOntoTheScreenOnceAfterTheWindow()
    {
        ScopedConfigFolder config;
        saveLayoutFloating({"Trace", "Command"});
        QStringList order;
        ScreenWatch watch([&](QWindow* window) { order << window->title(); });
        Vorlan second;
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTRY_VERIFY(second.dock("Trace")->isVisible() && second.dock("Command")->isVisible());
        QCOMPARE(order.value(0), QString("Vorlan"));
        order.sort();
        QCOMPARE(order, QStringList({"Command", "Trace", "Vorlan"}));
    }

    // The command editor has the keyboard at start in a floating Command pane as well. A
    // window manager leaves the keyboard with the window it mapped first: here, as openbox
    // does, it gives it back to the window as soon as a pane is on the screen (the platform
    // has activated the pane then). So the pane asks for it: typing at once runs in the
    // editor.
    void aRestoredFloatingCommandPaneHasTheKeyboardAtStart()
    {
        ScopedConfigFolder config;
        saveLayoutFloating({"Command", "Trace"});
        Vorlan second;
        std::vector<std::unique_ptr<test::EventSpy>> windowManager;
        for (const char* title : {"Command", "Trace"})
            windowManager.push_back(std::make_unique<test::EventSpy>(second.dock(title), QEvent::ShowToParent,
                                                                     [&second] { second.activateWindow(); }));
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTRY_VERIFY(second.dock("Command")->isVisible() && second.dock("Trace")->isVisible());
        QVERIFY(second.dock("Command")->isFloating());
        QTRY_COMPARE(QApplication::focusWidget(), second.commandEditor());
        QCOMPARE(QGuiApplication::focusWindow(), second.dock("Command")->windowHandle());
        for (const char key : std::string("2^20"))
            QTest::keyClick(QGuiApplication::focusWindow(), key);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        QCOMPARE(resultText(second), std::string("in> 2^20\n\nout> 1048576\n\n------------------------\n\n\n>> "));
        QCOMPARE(traceRows(second), std::vector<std::string>({"2^20"}));
    }

    // A window lies on a screen when it lies, with its frame, wholly within the available
    // area of a screen; before it is shown, a title bar stands for the frame.
    void aWindowLiesOnAScreenWithItsFrame()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
        QVERIFY(title > 0);
        window.setGeometry(QRect(screen.topLeft() + QPoint(10, title), QSize(300, 200)));
        QVERIFY(liesOnAvailableScreen(window));
        window.setGeometry(screen.adjusted(0, title, 0, 0));
        QVERIFY(liesOnAvailableScreen(window));
        // The title bar beyond the top edge.
        window.setGeometry(QRect(screen.topLeft() + QPoint(10, title - 1), QSize(300, 200)));
        QVERIFY(!liesOnAvailableScreen(window));
        window.setGeometry(QRect(screen.topRight() + QPoint(50, 40), QSize(300, 200)));
        QVERIFY(!liesOnAvailableScreen(window));
        window.setGeometry(QRect(screen.topLeft() + QPoint(-100, 40), QSize(300, 200)));
        QVERIFY(!liesOnAvailableScreen(window));
        window.setGeometry(QRect(screen.topLeft() + QPoint(0, title), screen.size()));
        QVERIFY(!liesOnAvailableScreen(window));
    }

    // A window left reaching beyond the screen comes back on it at its size; one larger
    // than the screen comes back at the default place and size, with its arrangement.
    void aRestoredWindowLiesOnTheScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QByteArray movedState = rearrangedState();
        QVERIFY(!movedState.isEmpty());
        // A saved geometry of a window at `place`, as Qt saves it.
        const auto savedGeometry = [](const QRect& place) {
            QWidget window;
            window.setGeometry(place);
            return window.saveGeometry();
        };
        const auto start = [&](const QByteArray& geometry, QRect& placed) {
            ScopedConfigFolder config;
            QVERIFY(QDir().mkpath(QFileInfo(dockLayoutPath()).absolutePath()));
            writeFile(dockLayoutPath(), composeDockLayout({movedState, geometry}));
            Vorlan window;
            QCOMPARE(window.dockWidgetArea(window.dock("Command")), Qt::TopDockWidgetArea);
            QVERIFY(liesOnAvailableScreen(window) || window.size() == QSize(1100, 780));
            placed = window.geometry();
        };
        QRect placed;
        start(savedGeometry(QRect(screen.topLeft() + QPoint(40, 50), QSize(520, 420))), placed);
        QCOMPARE(placed, QRect(screen.topLeft() + QPoint(40, 50), QSize(520, 420)));
        // Reaching beyond the right and the bottom edge.
        start(savedGeometry(QRect(screen.bottomRight() - QPoint(200, 100), QSize(520, 420))), placed);
        QCOMPARE(placed.size(), QSize(520, 420));
        QCOMPARE(placed.right(), screen.right());
        QCOMPARE(placed.bottom(), screen.bottom());
        // Wholly beyond the screen, above and left of it.
        start(savedGeometry(QRect(screen.topLeft() - QPoint(900, 700), QSize(520, 420))), placed);
        QCOMPARE(placed.size(), QSize(520, 420));
        QCOMPARE(placed.left(), screen.left());
        QVERIFY(placed.top() > screen.top());
        // Larger than the screen: the default.
        start(savedGeometry(QRect(screen.topLeft() + QPoint(0, 40), screen.size() + QSize(100, 100))), placed);
        QCOMPARE(placed.size(), QSize(1100, 780));
    }

    // A pane that floated when the window closed floats again at the next start, shown and
    // on the screen.
    void floatingPanesComeBackFloatingOnTheScreen()
    {
        ScopedConfigFolder config;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        {
            Vorlan first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            first.dock("Trace")->setFloating(true);
            first.dock("Trace")->setGeometry(QRect(screen.topLeft() + QPoint(60, 70), QSize(250, 180)));
            QTest::qWait(20);
            QVERIFY(first.close());
        }
        Vorlan second;
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QDockWidget* trace = second.dock("Trace");
        QVERIFY(trace->isFloating());
        QTRY_VERIFY(trace->isVisible());
        QVERIFY(screen.contains(trace->frameGeometry()));
        QCOMPARE(trace->geometry(), QRect(screen.topLeft() + QPoint(60, 70), QSize(250, 180)));
    }

    // Without a place to write the layout the window still closes, quietly.
    void unwritableLayoutStillCloses()
    {
        ScopedConfigFolder config;
        // A file where the program's configuration folder should be.
        writeFile(QFileInfo(dockLayoutPath()).absolutePath(), "in the way");
        Vorlan window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QVERIFY(!QFileInfo(dockLayoutPath()).exists());
    }
};

VORLAN_SHELL_TEST(DockLayoutTest);

#include "dock_layout_test.moc"
