// Where the keys go: the command editor keeps the keyboard when its pane floats or docks
// again, whichever way, and a recalled Trace row is typed on at once, wherever the pane lies.
// Keys are sent to the window that has the keyboard, as the window system sends them.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QWindow>

#include "shell/dialogs/pane_manager.h"
#include "shell/menus.h"
#include "shell_test_support.h"

using namespace vorlan;
using namespace vorlan::test;

namespace {

using Rows = std::vector<std::string>;

std::string output(const std::string& in, const std::string& out)
{
    return "in> " + in + "\n\nout> " + out + "\n\n------------------------\n\n\n>> ";
}

// Typed keys, then Return, into whichever window has the keyboard.
void typeKeys(const std::string& keys, bool thenReturn = false)
{
    for (const char key : keys)
        QTest::keyClick(QGuiApplication::focusWindow(), key);
    if (thenReturn)
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
}

enum class Way { FloatButton, TitleBarDoubleClick, PaneManager };

}  // namespace

Q_DECLARE_METATYPE(Way)

class CommandKeyboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Vorlan> m_window;
    Vorlan& window() { return *m_window; }

    // Floats the Command pane, or docks it again, the way the user chose.
    void toggleFloating(Way way)
    {
        QDockWidget* command = window().dock("Command");
        switch (way) {
        case Way::FloatButton: {
            auto* button = command->findChild<QAbstractButton*>("qt_dockwidget_floatbutton");
            QVERIFY(button);
            button->click();
            break;
        }
        case Way::TitleBarDoubleClick:
            // A point of the title bar, left of its buttons. Where the floating pane has the
            // window system's title bar (every platform but X11), Qt's double click is the
            // toggle that docks the pane again.
            if (command->isFloating() && !command->windowFlags().testFlag(Qt::FramelessWindowHint))
                command->setFloating(false);
            else
                QTest::mouseDClick(command, Qt::LeftButton, Qt::NoModifier, QPoint(20, 6));
            break;
        case Way::PaneManager:
            QTimer::singleShot(0, this, [this] {
                auto* manager = window().findChild<PaneManager*>("paneManager");
                QVERIFY(manager);
                manager->floatingChoice("Command")->click();
                manager->reject();
            });
            window().menus().paneManagerAction()->trigger();
            break;
        }
    }

private slots:
    void init() { QVERIFY(openWindow(m_window)); }
    void cleanup() { m_window.reset(); }

    void editorKeepsTheKeyboardWhenItsPaneFloatsAndDocks_data()
    {
        QTest::addColumn<Way>("way");
        QTest::newRow("float button") << Way::FloatButton;
        QTest::newRow("double click on the title bar") << Way::TitleBarDoubleClick;
        QTest::newRow("pane manager") << Way::PaneManager;
    }

    // A statement half typed, the pane floated: the typing goes on in the editor and Return
    // runs it. The same once the pane is docked again. The Result pane gets no keys.
    void editorKeepsTheKeyboardWhenItsPaneFloatsAndDocks()
    {
        QFETCH(Way, way);
        QDockWidget* command = window().dock("Command");
        window().activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), window().commandEditor());
        typeKeys("2^10", true);
        QCOMPARE(resultText(window()), output("2^10", "1024"));

        typeKeys("2^11");
        toggleFloating(way);
        QVERIFY(command->isFloating());
        QTRY_COMPARE(QApplication::focusWidget(), window().commandEditor());
        QCOMPARE(QGuiApplication::focusWindow(), command->windowHandle());
        typeKeys("+1", true);
        QCOMPARE(resultText(window()), output("2^11+1", "2049"));

        typeKeys("2^12");
        toggleFloating(way);
        QVERIFY(!command->isFloating());
        QTRY_COMPARE(QApplication::focusWidget(), window().commandEditor());
        QCOMPARE(QGuiApplication::focusWindow(), window().windowHandle());
        typeKeys("+2", true);
        QCOMPARE(resultText(window()), output("2^12+2", "4098"));
        QCOMPARE(traceRows(window()), Rows({"2^10", "2^11+1", "2^12+2"}));
    }

    // With the Command pane floating, a click on a Trace row (the click activates the main
    // window first) recalls the command and gives the floating editor the keyboard; so does
    // a double click, which runs the command, although its second click activates the main
    // window again.
    void recalledTraceRowIsTypedOnInAFloatingPane()
    {
        enter(window(), "2^10");
        enter(window(), "3+4");
        QDockWidget* command = window().dock("Command");
        command->setFloating(true);
        QTRY_VERIFY(command->isVisible());

        QWidget* rows = window().tracePane()->viewport();
        // As a window manager does, a press into the main window activates it.
        const EventSpy activation(rows, QEvent::MouseButtonPress, [this] { window().activateWindow(); });
        const EventSpy secondActivation(rows, QEvent::MouseButtonDblClick, [this] { window().activateWindow(); });
        window().activateWindow();
        QTRY_VERIFY(window().isActiveWindow());

        clickRow(window(), 0);
        QCOMPARE(editorText(window()), std::string("2^10"));
        QTRY_COMPARE(QApplication::focusWidget(), window().commandEditor());
        QCOMPARE(QGuiApplication::focusWindow(), command->windowHandle());
        typeKeys("+1", true);
        QCOMPARE(resultText(window()), output("2^10+1", "1025"));

        doubleClickRow(window(), 1);
        QCOMPARE(resultText(window()), output("3+4", "7"));
        QTRY_COMPARE(QApplication::focusWidget(), window().commandEditor());
        QCOMPARE(QGuiApplication::focusWindow(), command->windowHandle());
        typeKeys("5*5", true);
        QCOMPARE(resultText(window()), output("5*5", "25"));
        QCOMPARE(traceRows(window()), Rows({"2^10", "3+4", "2^10+1", "3+4", "5*5"}));
    }
};

VORLAN_SHELL_TEST(CommandKeyboardTest);

#include "command_keyboard_test.moc"
