// The pane arrangement and "docklayout.dat": written by the close box, restored at the
// next start, and a default arrangement whenever the file is missing or not ours.
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>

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

// A layout file as written before the window's geometry was kept in it, and with it.
QByteArray layoutFile(qint32 version, const QByteArray& state)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << version << state;
    return bytes;
}

QByteArray layoutFile(qint32 version, const QByteArray& state, const QByteArray& geometry)
{
    QByteArray bytes = layoutFile(version, state);
    QDataStream out(&bytes, QIODevice::Append);
    out.setVersion(QDataStream::Qt_6_0);
    out << geometry;
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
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
        QVERIFY(bytes.size() > 8);
        QCOMPARE(bytes.left(4), QByteArray("\0\0\0\5", 4));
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

    // A file written before the window's geometry was kept still gives its arrangement,
    // in a window of the default size.
    void layoutWithoutTheWindowsGeometryStillLoads()
    {
        ScopedConfigFolder config;
        const QByteArray movedState = rearrangedState();
        QVERIFY(!movedState.isEmpty());
        QVERIFY(QDir().mkpath(QFileInfo(dockLayoutPath()).absolutePath()));
        writeFile(dockLayoutPath(), layoutFile(DOCK_LAYOUT_VERSION, movedState));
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
        const QByteArray good = layoutFile(DOCK_LAYOUT_VERSION, movedState);
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("Result Hint Info Command Trace List Variables\n");
        QTest::newRow("version only") << good.left(4);
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("other version") << layoutFile(4, movedState);
        QTest::newRow("garbage state") << layoutFile(DOCK_LAYOUT_VERSION, QByteArray(300, '\x7f'));
        QTest::newRow("garbage geometry") << layoutFile(DOCK_LAYOUT_VERSION, movedState, QByteArray(60, '\x7f'));
        QTest::newRow("geometry cut short") << good + QByteArray("\0\0\0\x40\x01\xd9", 6);
        QTest::newRow("huge length") << QByteArray("\0\0\0\5\x7f\xff\xff\xf0", 8);
        QTest::newRow("oversized") << good + QByteArray(MAX_DOCK_LAYOUT_BYTES, '\0');
    }

    void filesThatAreNotOursGiveTheDefault()
    {
        QFETCH(QByteArray, bytes);
        ScopedConfigFolder config;
        QVERIFY(QDir().mkpath(QFileInfo(dockLayoutPath()).absolutePath()));
        writeFile(dockLayoutPath(), bytes);
        Vorlan window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(differenceFromDefault(window), QString());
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
