// The menu bar, the Trace pane's context menu, the Variables pane's Ctrl-click and the
// status bar, as the user meets them.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

#include "scripted_dialogs.h"
#include "shell/dialogs/pane_manager.h"
#include "shell/dock_layout.h"
#include "shell/menus.h"
#include "shell_test_support.h"

using namespace vorlan;
using namespace vorlan::test;

namespace {

using Rows = std::vector<std::string>;

const std::string OUTPUT_2_POW_10 = "in> 2^10\n\nout> 1024\n\n------------------------\n\n\n>> ";

// Each item as "text" or "text<TAB>key".
QStringList items(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        QString text = action->text();
        if (!action->shortcut().isEmpty())
            text += "\t" + action->shortcut().toString();
        texts << text;
    }
    return texts;
}

QPoint cellCentre(const TablePane* pane, int row, int column)
{
    return pane->visualRect(pane->model()->index(row, column)).center();
}

}  // namespace

class MenusTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Vorlan> m_window;
    Vorlan& window() { return *m_window; }
    MainMenus& menus() { return m_window->menus(); }

private slots:
    void init() { QVERIFY(openWindow(m_window)); }

    void cleanup() { m_window.reset(); }

    void menuBarAndTraceMenuHoldTheirItems()
    {
        QStringList titles;
        for (const QAction* action : window().menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, QStringList({"File", "View", "Windows", "Help"}));
        const auto menu = [&](const char* name) { return window().menuBar()->findChild<QMenu*>(name); };
        QCOMPARE(items(menu("fileMenu")), QStringList({"Save", "Exit"}));
        QCOMPARE(items(menu("viewMenu")), QStringList({"隐藏Result", "显示Result", "隐藏Hint", "显示Hint"}));
        QCOMPARE(items(menu("windowsMenu")), QStringList({"Execute (F5)", "窗口管理"}));
        QCOMPARE(items(menu("helpMenu")), QStringList({"Help && Topics", "Download", "About"}));
        QCOMPARE(menus().helpTopicsAction()->text(), QString("Help && Topics"));
        QCOMPARE(menus().downloadAction()->text(), QString("Download"));
        QCOMPARE(menus().aboutAction()->text(), QString("About"));
        QCOMPARE(items(menus().traceMenu()),
                 QStringList({"Save as script..\tCtrl+S", "Run script..\tCtrl+R", "Run script quietly..\tCtrl+Q"}));
        for (QMenu* each : window().findChildren<QMenu*>())
            for (const QAction* action : each->actions()) {
                QVERIFY(action->isEnabled());
                QVERIFY(!action->isCheckable());
                QVERIFY(action->statusTip().isEmpty());
            }
    }

    // The right mouse button on the Trace pane opens its menu.
    void traceMenuOpensOnTheRightButton()
    {
        QMenu* shown = nullptr;
        QTimer::singleShot(0, this, [&] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (shown)
                shown->close();
        });
        QWidget* viewport = window().tracePane()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &event);
        QCOMPARE(shown, menus().traceMenu());
    }

    // In the open Trace menu Ctrl+R chooses "Run script.."; closed, the key does nothing.
    void traceMenuKeysWorkInTheOpenMenu()
    {
        ScriptedDialogs dialogs;
        QTest::keyClick(window().commandEditor(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(dialogs.fileRequests.size(), std::size_t(0));
        QTimer::singleShot(0, this, [&] {
            if (QWidget* shown = QApplication::activePopupWidget())
                QTest::keyClick(shown, Qt::Key_R, Qt::ControlModifier);
        });
        QTimer::singleShot(50, this, [&] {
            if (QWidget* shown = QApplication::activePopupWidget())
                shown->close();
        });
        QWidget* viewport = window().tracePane()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &event);
        QCOMPARE(dialogs.fileRequests.size(), std::size_t(1));
        QCOMPARE(dialogs.fileRequests[0].title, QString("Run script"));
    }

    void viewItemsHideAndShowTheTextPanes()
    {
        menus().hideResultAction()->trigger();
        QVERIFY(!window().resultPane()->isVisible());
        QVERIFY(window().dock("Result")->isVisible());
        menus().hideResultAction()->trigger();
        menus().showResultAction()->trigger();
        QVERIFY(window().resultPane()->isVisible());
        menus().showResultAction()->trigger();
        QVERIFY(window().resultPane()->isVisible());

        menus().hideHintAction()->trigger();
        QVERIFY(window().hintPane()->isHidden());
        menus().showHintAction()->trigger();
        QVERIFY(!window().hintPane()->isHidden());

        // Every input shows the Result pane again.
        menus().hideResultAction()->trigger();
        enter(window(), "2^10");
        QVERIFY(window().resultPane()->isVisible());
    }

    // "Execute (F5)" runs the editor's text as it is: no echo, no test for an open literal,
    // and an empty editor still gives a run and a Trace row. The F5 key does nothing.
    void executeRunsTheEditorsText()
    {
        typeInto(window(), "2^10");
        QTest::keyClick(window().commandEditor(), Qt::Key_F5);
        QCOMPARE(window().tracePane()->rowCount(), 0);
        menus().executeAction()->trigger();
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
        QCOMPARE(traceRows(window()), Rows({"2^10"}));
        QCOMPARE(editorText(window()), std::string());

        menus().executeAction()->trigger();
        QCOMPARE(resultText(window()), std::string());
        QCOMPARE(traceRows(window()), Rows({"2^10", ""}));

        typeInto(window(), "A=[1,2");
        menus().executeAction()->trigger();
        QCOMPARE(traceRows(window()), Rows({"2^10", "", "A=[1,2"}));
        // The literal left open by that run does not hold back the next input.
        enter(window(), "2^10");
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
    }

    // "Exit" asks first; on OK the window closes as through its close box, which saves the
    // layout, and the event loop is asked to end with the code 9999.
    void exitAsksFirstAndSavesTheLayoutLikeTheCloseBox()
    {
        ScopedConfigFolder config;
        ScriptedDialogs dialogs;
        // The test program's own event loop must not end.
        QObject::disconnect(&window(), &Vorlan::exitRequested, qApp, nullptr);
        QSignalSpy exits(&window(), &Vorlan::exitRequested);
        const QRect screen = window().screen()->availableGeometry();
        const QRect kept(screen.topLeft() + QPoint(50, 40), QSize(620, 470));
        window().setGeometry(kept);
        window().addDockWidget(Qt::TopDockWidgetArea, window().dock("Command"));
        QTest::qWait(20);

        dialogs.confirmAnswer = false;
        menus().exitAction()->trigger();
        QCOMPARE(dialogs.questions, std::vector<QString>({"Exit Vorlan?"}));
        QCOMPARE(exits.count(), 0);
        QVERIFY(window().isVisible());
        QVERIFY(!QFile::exists(dockLayoutPath()));

        dialogs.confirmAnswer = true;
        menus().exitAction()->trigger();
        QCOMPARE(exits.count(), 1);
        QCOMPARE(exits.first().first().toInt(), 9999);
        QVERIFY(!window().isVisible());
        QVERIFY(QFile::exists(dockLayoutPath()));

        // The next start comes back as the window was left.
        m_window.reset();
        QVERIFY(openWindow(m_window));
        QCOMPARE(window().geometry(), kept);
        QCOMPARE(window().dockWidgetArea(window().dock("Command")), Qt::TopDockWidgetArea);
    }

    // The pane manager lists the seven panes; its choices show, hide and float them at once.
    void paneManagerShowsHidesAndFloatsPanes()
    {
        window().dock("Info")->close();
        QStringList listed;
        QTimer::singleShot(0, this, [&] {
            auto* manager = window().findChild<PaneManager*>("paneManager");
            QVERIFY(manager);
            QVERIFY(manager->isModal());
            for (const char* title : {"Result", "Hint", "Info", "Command", "Trace", "List", "Variables"})
                if (manager->shownChoice(title) && manager->floatingChoice(title))
                    listed << title;
            QVERIFY(!manager->shownChoice("Info")->isChecked());
            QVERIFY(manager->shownChoice("Trace")->isChecked());
            manager->shownChoice("Info")->click();
            manager->shownChoice("List")->click();
            manager->floatingChoice("Trace")->click();
            QVERIFY(!manager->floatingChoice("Result")->isChecked());
            manager->reject();
        });
        menus().paneManagerAction()->trigger();
        QCOMPARE(listed, QStringList({"Result", "Hint", "Info", "Command", "Trace", "List", "Variables"}));
        QVERIFY(!window().dock("Info")->isHidden());
        QVERIFY(window().dock("List")->isHidden());
        QVERIFY(window().dock("Trace")->isFloating());
        QVERIFY(!window().dock("Result")->isFloating());
    }

    // A pane hidden and shown again, from the View menu or the pane manager, comes back at
    // the size and place it had.
    void hiddenPaneComesBackAtItsSizeAndPlace()
    {
        QDockWidget* result = window().dock("Result");
        const QRect before = result->geometry();
        QVERIFY(before.width() > 300 && before.height() > 200);
        menus().hideResultAction()->trigger();
        QTest::qWait(50);
        menus().showResultAction()->trigger();
        QTest::qWait(50);
        QCOMPARE(result->geometry(), before);

        QDockWidget* trace = window().dock("Trace");
        const QRect traceBefore = trace->geometry();
        QTimer::singleShot(0, this, [&] {
            auto* manager = window().findChild<PaneManager*>("paneManager");
            QVERIFY(manager);
            manager->shownChoice("Trace")->click();
            QTest::qWait(50);
            manager->shownChoice("Trace")->click();
            QTest::qWait(50);
            manager->reject();
        });
        menus().paneManagerAction()->trigger();
        QCOMPARE(trace->geometry(), traceBefore);
    }

    // "Floating" in the pane manager opens the pane in a window of its own on the screen,
    // where the pane was docked.
    void floatedPaneOpensOnScreenWhereItWas()
    {
        const QRect screen = window().screen()->availableGeometry();
        window().move(screen.topLeft() + QPoint(40, 30));
        QTest::qWait(50);
        for (const char* title : {"Trace", "Result", "Command"}) {
            QDockWidget* dock = window().dock(title);
            const QRect docked(dock->mapToGlobal(QPoint(0, 0)), dock->size());
            QTimer::singleShot(0, this, [&] {
                auto* manager = window().findChild<PaneManager*>("paneManager");
                QVERIFY(manager);
                manager->floatingChoice(title)->click();
                manager->reject();
            });
            menus().paneManagerAction()->trigger();
            QTest::qWait(50);
            QVERIFY(dock->isFloating());
            const QRect floated = dock->frameGeometry();
            const QString where = QString("%1 docked at %2,%3 %4x%5, floated at %6,%7 %8x%9")
                                      .arg(title)
                                      .arg(docked.x()).arg(docked.y()).arg(docked.width()).arg(docked.height())
                                      .arg(floated.x()).arg(floated.y()).arg(floated.width()).arg(floated.height());
            QVERIFY2(screen.contains(floated), qPrintable(where));
            QVERIFY2(floated.intersects(docked), qPrintable(where));
        }
    }

    // A double click on a pane's title bar and its float button float it too; either way
    // the pane, frame and all, lies on the screen, also when it lay docked partly beyond it.
    void everyWayOfFloatingAPanePlacesItOnTheScreen()
    {
        const QRect screen = window().screen()->availableGeometry();
        // The window reaches beyond the screen's right and bottom edges.
        window().move(screen.topLeft() + QPoint(40, 30));
        window().resize(screen.size() + QSize(200, 150));
        QTest::qWait(50);
        for (const char* title : {"Trace", "Command", "Variables"}) {
            for (const bool button : {false, true}) {
                QDockWidget* dock = window().dock(title);
                dock->setFloating(false);
                QTest::qWait(20);
                const QRect docked(dock->mapToGlobal(QPoint(0, 0)), dock->size());
                QVERIFY2(!screen.contains(docked), title);
                if (button) {
                    auto* floatButton = dock->findChild<QAbstractButton*>("qt_dockwidget_floatbutton");
                    QVERIFY(floatButton);
                    floatButton->click();
                } else {
                    // A point of the title bar, left of its buttons.
                    QTest::mouseDClick(dock, Qt::LeftButton, Qt::NoModifier, QPoint(20, 6));
                }
                QVERIFY2(dock->isFloating(), title);
                const auto where = [&] {
                    const QRect floated = dock->frameGeometry();
                    return QString("%1 (%2) docked at %3,%4 %5x%6, floated at %7,%8 %9x%10")
                        .arg(title, button ? "float button" : "double click")
                        .arg(docked.x()).arg(docked.y()).arg(docked.width()).arg(docked.height())
                        .arg(floated.x()).arg(floated.y()).arg(floated.width()).arg(floated.height());
                };
                QTRY_VERIFY2(screen.contains(dock->frameGeometry()), qPrintable(where()));
                QVERIFY(dock->isVisible());
            }
        }
    }

    // The status bar shows "Ready", and a highlighted item's help text; no item has one.
    void statusBarShowsTheHighlightedItemsHelp()
    {
        QCOMPARE(window().statusText(), QString("Ready"));
        QMenu* file = window().menuBar()->findChild<QMenu*>("fileMenu");
        emit file->hovered(menus().saveAction());
        QCOMPARE(window().statusText(), QString("Ready"));
        menus().saveAction()->setStatusTip("Saves the result");
        emit file->hovered(menus().saveAction());
        QCOMPARE(window().statusText(), QString("Saves the result"));
        emit file->aboutToHide();
        QCOMPARE(window().statusText(), QString("Ready"));
    }

    // Ctrl-click on a Variables cell pastes its text at the caret, over the selection; a
    // click without Ctrl, or beside the cells, pastes nothing.
    void ctrlClickOnAVariablePastesIt()
    {
        enter(window(), "alpha=12");
        enter(window(), ":list");
        TablePane* variables = window().variablesPane();
        QCOMPARE(variables->rowCount(), 1);
        typeInto(window(), "x+y");
        window().commandEditor()->moveCursor(QTextCursor::Left);
        window().commandEditor()->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
        window().tracePane()->setFocus();

        QTest::mouseClick(variables->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(variables, 0, 0));
        QCOMPARE(editorText(window()), std::string("xalphay"));
        QCOMPARE(QApplication::focusWidget(), window().commandEditor());
        QTest::mouseClick(variables->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(variables, 0, 1));
        QCOMPARE(editorText(window()), std::string("xalpha12y"));
        QTest::mouseClick(variables->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(variables, 0, 1));
        const QPoint belowTheRows(cellCentre(variables, 0, 0).x(), variables->viewport()->height() - 2);
        QTest::mouseClick(variables->viewport(), Qt::LeftButton, Qt::ControlModifier, belowTheRows);
        QCOMPARE(editorText(window()), std::string("xalpha12y"));
    }

    // With the Command pane floating, the Ctrl-click into the window still leaves the
    // keyboard with the editor: its pane takes it back, and the pasted value is typed on.
    void ctrlClickOnAVariableGivesAFloatingCommandPaneTheKeyboard()
    {
        enter(window(), "alpha=12");
        enter(window(), ":list");
        QDockWidget* command = window().dock("Command");
        command->setFloating(true);
        QTRY_VERIFY(command->isVisible());
        // A click into the window activates it first.
        window().activateWindow();
        QTRY_VERIFY(window().isActiveWindow());
        const TablePane* variables = window().variablesPane();
        QTest::mouseClick(variables->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(variables, 0, 1));
        QTRY_COMPARE(QApplication::focusWidget(), window().commandEditor());
        QCOMPARE(QGuiApplication::focusWindow(), command->windowHandle());
        for (const char key : std::string("+1"))
            QTest::keyClick(QGuiApplication::focusWindow(), key);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        QCOMPARE(resultText(window()), std::string("in> 12+1\n\nout> 13\n\n------------------------\n\n\n>> "));
    }
};

VORLAN_SHELL_TEST(MenusTest);

#include "menus_test.moc"
