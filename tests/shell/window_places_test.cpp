// Where keys and floating panes go: keys typed into the read-only Result, Hint and Info
// panes reach the command editor, and a floating pane opens and comes back on the screen,
// over or near the main window, never at the screen's corner. Keys are sent to the window that has the
// keyboard, as the window system sends them.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

#include "shell/dialogs/pane_manager.h"
#include "shell/dock_layout.h"
#include "shell/menus.h"
#include "shell_test_support.h"

using namespace vorlan;
using namespace vorlan::test;

namespace {

using Rows = std::vector<std::string>;

// Typed keys, then Return, into whichever window has the keyboard.
void typeKeys(const std::string& keys, bool thenReturn = false)
{
    for (const char key : keys)
        QTest::keyClick(QGuiApplication::focusWindow(), key);
    if (thenReturn)
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
}

void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QGuiApplication::focusWindow(), key, modifiers);
}

// The three ways a click leaves the keyboard in the Result pane.
enum class Click { Text, ScrollBar, SaveAs };

// The main window at a place of its own in the middle of the screen, away from its corners.
void placeInTheMiddle(Vorlan& window)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window.setGeometry(QRect(screen.topLeft() + QPoint(screen.width() / 5, screen.height() / 5),
                             QSize(screen.width() * 3 / 5, screen.height() * 3 / 5)));
}

// The Windows menu's pane manager, "Floating" of the pane clicked.
void floatFromThePaneManager(Vorlan& window, const QString& title)
{
    QTimer::singleShot(0, &window, [&window, title] {
        auto* manager = window.findChild<PaneManager*>("paneManager");
        QVERIFY(manager);
        manager->floatingChoice(title)->click();
        manager->reject();
    });
    window.menus().paneManagerAction()->trigger();
}

// Stacks Command as a tab behind Result.
void tabCommandBehindResult(Vorlan& window)
{
    window.tabifyDockWidget(window.dock("Result"), window.dock("Command"));
    window.dock("Result")->raise();
    QTest::qWait(20);
    QVERIFY(!inFront(window, "Command"));
}

// Empty when the floating pane lies with its frame on the screen, over the main window and
// away from the screen's top-left corner; else what is wrong.
QString misplacement(const Vorlan& window, const QDockWidget* pane)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect place = pane->frameGeometry();
    QStringList faults;
    if (!pane->isFloating() || !pane->isVisible())
        faults << "not floating and shown";
    if (!screen.contains(place))
        faults << "not on the screen";
    if (!window.frameGeometry().intersects(place))
        faults << "not over the main window";
    if (place.topLeft() == screen.topLeft())
        faults << "at the screen's corner";
    return faults.isEmpty() ? QString()
                            : QString("%1 at %2,%3: %4")
                                  .arg(pane->objectName())
                                  .arg(place.x())
                                  .arg(place.y())
                                  .arg(faults.join(", "));
}

}  // namespace

Q_DECLARE_METATYPE(Click)

class WindowPlacesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Vorlan> m_window;
    Vorlan& window() { return *m_window; }

    // A click of the chosen kind that leaves the keyboard in the reading pane `title`
    // (Result, Hint or Info). Hint and Info get a text long enough to scroll.
    void clickPane(const QString& title, Click click)
    {
        TextPane* pane = readingPane(title);
        window().showPane(pane);
        if (pane != window().resultPane() && !pane->verticalScrollBar()->isVisible()) {
            QStringList lines;
            for (int line = 1; line <= 300; ++line)
                lines << QString("line %1 of the %2 pane").arg(line).arg(title);
            pane->setText(lines.join('\n'));
        }
        // As a window manager does, a click into the main window activates it (a floating
        // Command pane had the keyboard).
        window().activateWindow();
        QTRY_VERIFY(window().isActiveWindow());
        switch (click) {
        case Click::Text:
            QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
            break;
        case Click::ScrollBar: {
            QScrollBar* bar = pane->verticalScrollBar();
            bar->setValue(0);
            QTRY_VERIFY(bar->isVisible());
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 20));
            QVERIFY(bar->value() > 0);
            break;
        }
        case Click::SaveAs:
            // The file dialog is cancelled; the keyboard comes back to the pane it opened from.
            pane->setFocus(Qt::MouseFocusReason);
            QTimer::singleShot(0, this, [] {
                if (QWidget* dialog = QApplication::activeModalWidget())
                    dialog->close();
            });
            pane->saveAction()->trigger();
            pane->activateWindow();
            pane->setFocus(Qt::ActiveWindowFocusReason);
            break;
        }
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pane));
    }
    void clickResult(Click click) { clickPane("Result", click); }

    TextPane* readingPane(const QString& title)
    {
        if (title == "Hint")
            return window().hintPane();
        if (title == "Info")
            return window().infoPane();
        return window().resultPane();
    }

private slots:
    void init() { QVERIFY(openWindow(m_window)); }
    void cleanup() { m_window.reset(); }

    void typingInAReadingPaneReachesTheEditor_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<Click>("click");
        QTest::addColumn<bool>("floating");
        for (const QString pane : {"Result", "Hint", "Info"}) {
            const QByteArray name = pane.toUtf8();
            QTest::newRow(name + ", click into the text") << pane << Click::Text << false;
            QTest::newRow(name + ", click on the scroll bar") << pane << Click::ScrollBar << false;
            QTest::newRow(name + ", after Save as..") << pane << Click::SaveAs << false;
            QTest::newRow(name + ", click into the text, Command floating") << pane << Click::Text << true;
            QTest::newRow(name + ", click on the scroll bar, Command floating") << pane << Click::ScrollBar << true;
        }
    }

    // After a click that leaves the keyboard in the Result, Hint or Info pane, a statement
    // typed is typed into the command editor, which takes the keyboard, and Return runs it;
    // Backspace and Delete edit it there. The pane's text is not changed by the keys.
    void typingInAReadingPaneReachesTheEditor()
    {
        QFETCH(QString, pane);
        QFETCH(Click, click);
        QFETCH(bool, floating);
        QDockWidget* command = window().dock("Command");
        if (floating) {
            command->setFloating(true);
            QTRY_VERIFY(command->isVisible());
            // The floated pane's window has taken the keyboard.
            QTRY_COMPARE(QGuiApplication::focusWindow(), command->windowHandle());
        }
        window().activateWindow();
        QTRY_VERIFY(window().isActiveWindow());
        enter(window(), ":h");
        const std::string help = resultText(window());

        clickPane(pane, click);
        const TextPane* reading = readingPane(pane);
        const std::string shown = reading->text();
        typeKeys("Collatz(7x");
        QCOMPARE(resultText(window()), help);
        QCOMPARE(reading->text(), shown);
        QCOMPARE(editorText(window()), std::string("Collatz(7x"));
        QCOMPARE(QApplication::focusWidget(), window().commandEditor());
        QCOMPARE(QGuiApplication::focusWindow(), command->window()->windowHandle());

        // Backspace and Delete typed in the pane edit the statement.
        clickPane(pane, click);
        keyToFocus(Qt::Key_Backspace);
        QCOMPARE(editorText(window()), std::string("Collatz(7"));
        window().commandEditor()->moveCursor(QTextCursor::Start);
        clickPane(pane, click);
        keyToFocus(Qt::Key_Delete);
        QCOMPARE(editorText(window()), std::string("ollatz(7"));
        QCOMPARE(reading->text(), shown);
        window().commandEditor()->moveCursor(QTextCursor::End);

        // Return typed in the pane runs the statement.
        clickPane(pane, click);
        typeKeys(")", true);
        QCOMPARE(resultText(window()), std::string("in> ollatz(7)\n>> function ollatz() is not defined.\n\n>> "));
        QCOMPARE(traceRows(window()), Rows({":h", "ollatz(7)"}));

        enter(window(), ":h");
        clickPane(pane, click);
        typeKeys("Collatz(7)", true);
        QCOMPARE(traceRows(window()), Rows({":h", "ollatz(7)", ":h", "Collatz(7)"}));
        QVERIFY2(resultText(window()).find("22") != std::string::npos, resultText(window()).c_str());
        QCOMPARE(editorText(window()), std::string());
        QCOMPARE(QApplication::focusWidget(), window().commandEditor());
    }

    // Selection keys and shortcuts stay in the Result pane: they select, copy and scroll
    // there, and the command editor gets nothing.
    void selectionKeysStayInTheResultPane()
    {
        enter(window(), ":h");
        typeInto(window(), "2+");
        TextPane* result = window().resultPane();
        clickResult(Click::Text);
        keyToFocus(Qt::Key_A, Qt::ControlModifier);
        keyToFocus(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text().toStdString(), resultText(window()));
        keyToFocus(Qt::Key_Home, Qt::ControlModifier);
        keyToFocus(Qt::Key_Right, Qt::ShiftModifier);
        keyToFocus(Qt::Key_Right, Qt::ShiftModifier);
        keyToFocus(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(resultText(window()).substr(0, 2)));
        keyToFocus(Qt::Key_PageDown);
        QVERIFY(result->verticalScrollBar()->value() > 0);
        keyToFocus(Qt::Key_Tab, Qt::ControlModifier);
        keyToFocus(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(result));
        QCOMPARE(editorText(window()), std::string("2+"));
        QCOMPARE(traceRows(window()), Rows({":h"}));
    }

    // "Floating" from the pane manager on a pane behind another's tab opens it over the main
    // window, at the place of the tab in front, not at the screen's corner (Qt keeps such a
    // pane far off the window).
    void aPaneFloatedFromABackgroundTabOpensOverItsTab()
    {
        placeInTheMiddle(window());
        tabCommandBehindResult(window());
        const QRect tab(window().dock("Result")->mapToGlobal(QPoint(0, 0)), window().dock("Result")->size());
        floatFromThePaneManager(window(), "Command");
        QDockWidget* command = window().dock("Command");
        QTRY_VERIFY(command->isFloating() && command->isVisible());
        QTest::qWait(20);
        QCOMPARE(misplacement(window(), command), QString());
        QCOMPARE(command->geometry(), tab);
    }

    // A floating pane whose place lies on no screen (where Qt keeps a pane behind a tab, say)
    // comes over the main window; one reaching beyond the screen's edge is moved onto it at
    // the nearest place.
    void aFloatingPaneOnNoScreenComesOverTheMainWindow_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("overTheWindow");
        QTest::newRow("far above and left") << QPoint(-1500, -1200) << true;
        QTest::newRow("far below and right") << QPoint(4000, 3000) << true;
        QTest::newRow("beyond the bottom edge") << QPoint(40, 0) << false;
    }

    void aFloatingPaneOnNoScreenComesOverTheMainWindow()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, overTheWindow);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        placeInTheMiddle(window());
        QDockWidget* trace = window().dock("Trace");
        trace->setFloating(true);
        QTRY_VERIFY(trace->isVisible());
        const QPoint at = overTheWindow ? screen.topLeft() + offset : QPoint(screen.left() + 40, screen.bottom() - 50);
        trace->setGeometry(QRect(at, QSize(200, 150)));
        keepFloatingPaneOnScreen(*trace);
        QVERIFY(screen.contains(trace->frameGeometry()));
        QCOMPARE(trace->size(), QSize(200, 150));
        if (overTheWindow) {
            QCOMPARE(misplacement(window(), trace), QString());
            QVERIFY(window().frameGeometry().contains(trace->frameGeometry()));
        } else {
            QVERIFY(std::abs(trace->x() - at.x()) <= 4);
            QCOMPARE(trace->frameGeometry().bottom(), screen.bottom());
        }
    }
};

// Floating panes across restarts.
class FloatingPaneRestartTest : public QObject {
    Q_OBJECT

private slots:
    // Command floated from behind Result's tab, closed, and started again five times: it
    // comes back floating where it was left, over the main window and on the screen, and
    // the editor has the keyboard.
    void aPaneFloatedFromATabComesBackWhereItWasLeft()
    {
        ScopedConfigFolder config;
        QRect left;
        {
            Vorlan first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            placeInTheMiddle(first);
            tabCommandBehindResult(first);
            floatFromThePaneManager(first, "Command");
            QTRY_VERIFY(first.dock("Command")->isFloating() && first.dock("Command")->isVisible());
            QTest::qWait(20);
            left = first.dock("Command")->geometry();
            QCOMPARE(misplacement(first, first.dock("Command")), QString());
            QVERIFY(first.close());
        }
        for (int start = 0; start < 5; ++start) {
            Vorlan window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QDockWidget* command = window.dock("Command");
            QTRY_VERIFY(command->isVisible());
            QTest::qWait(20);
            QCOMPARE(misplacement(window, command), QString());
            QCOMPARE(command->geometry(), left);
            QTRY_COMPARE(QApplication::focusWidget(), window.commandEditor());
            QVERIFY(window.close());
        }
    }

    // A window closed before the floating panes of its restored layout came up (they wait
    // for the window to be shown) saves them as they were: open and floating, at their
    // place. Before, they were saved as closed and never came back.
    void aWindowClosedAtOnceKeepsItsFloatingPanes()
    {
        ScopedConfigFolder config;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect place(screen.topLeft() + QPoint(80, 90), QSize(300, 120));
        {
            Vorlan first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            first.dock("Command")->setFloating(true);
            first.dock("Command")->setGeometry(place);
            QTest::qWait(20);
            QVERIFY(first.close());
        }
        {
            // Closed before the event loop has shown the held-back panes.
            Vorlan quick;
            quick.show();
            QVERIFY(!quick.dock("Command")->isVisible());
            QVERIFY(quick.close());
        }
        Vorlan window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QDockWidget* command = window.dock("Command");
        QTRY_VERIFY(command->isVisible());
        QVERIFY(command->isFloating());
        QCOMPARE(command->geometry(), place);
    }
};

VORLAN_SHELL_TEST(WindowPlacesTest);
VORLAN_SHELL_TEST(FloatingPaneRestartTest);

#include "window_places_test.moc"
