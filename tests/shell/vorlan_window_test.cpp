// The window as it starts: panes, titles, texts, columns, focus, the table of built-ins.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextDocument>
#include <algorithm>

#include "interp/function_registry.h"
#include "shell_test_support.h"

using namespace vorlan;
using namespace vorlan::test;

namespace {

// Titles in column order, empty for a pane without columns. Every column must have a header item,
// since horizontalHeaderItem() gives null for one that was never set.
QStringList headers(const TablePane* pane)
{
    QStringList titles;
    for (int column = 0; column < pane->columnCount(); ++column)
        titles << pane->horizontalHeaderItem(column)->text();
    return titles;
}

// What a hint label shows, without its mark-up.
QString shownText(const QLabel* label)
{
    // Parsing the HTML drops tags and decodes entities, so the comparison depends on the words
    // alone and not on how they are styled.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Every character as wide as the next, as the user sees it (some monospaced faces do not
// declare themselves as such).
bool monospaced(const QFont& font)
{
    const QFontMetrics metrics(font);
    // A narrow glyph is measured against a wide one in each pair; a proportional face fails at the
    // first, where 'i' is narrower than 'W'.
    return metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W')
        && metrics.horizontalAdvance('1') == metrics.horizontalAdvance('m');
}

}  // namespace

// Each slot builds its own Vorlan, so no input or layout object is carried from one test to the
// next.
class VorlanWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startState()
    {
        Vorlan window;
        window.show();
        // The visibility, geometry and column width checks below need a window that has been shown
        // and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(window.windowTitle(), QString("Vorlan"));
        const std::vector<std::pair<const char*, QWidget*>> panes = {
            {"Result", window.resultPane()},   {"Hint", window.hintPane()},   {"Info", window.infoPane()},
            {"Command", window.commandEditor()}, {"Trace", window.tracePane()}, {"List", window.listPane()},
            {"Variables", window.variablesPane()}};
        // Counting the direct dock children catches a pane missing from the table above, which the
        // loop alone would pass over.
        QCOMPARE(window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly).size(), qsizetype(panes.size()));
        for (const auto& [title, pane] : panes) {
            const QDockWidget* frame = window.dock(title);
            // Checked before the frame is dereferenced; the title in the message tells which pane
            // failed.
            QVERIFY2(frame, title);
            QCOMPARE(frame->windowTitle(), QString(title));
            QCOMPARE(frame->widget(), pane);
            QVERIFY2(frame->isVisible(), title);
        }

        QStringList menus;
        for (const QAction* action : window.menuBar()->actions())
            menus << action->text();
        // Comparing whole lists also fixes the order of the menus and rules out an extra one.
        QCOMPARE(menus, QStringList({"File", "View", "Windows", "Help"}));
        const QLabel* status = window.statusBar()->findChild<QLabel*>();
        QVERIFY(status);
        QCOMPARE(status->text(), QString("Ready"));

        QCOMPARE(window.hintPane()->text(), std::string("欢迎使用 Vorlan"));
        QVERIFY(monospaced(window.hintPane()->font()));
        // pixelSize() is -1 for a font sized in points, so this holds only while the hint font is
        // set in pixels.
        QCOMPARE(window.hintPane()->font().pixelSize(), 16);
        QCOMPARE(window.resultPane()->text(), std::string());
        QCOMPARE(window.infoPane()->text(), std::string());
        QCOMPARE(window.listPane()->columnCount(), 0);
        QCOMPARE(window.listPane()->rowCount(), 0);

        const auto* resultHint = window.resultPane()->findChild<QLabel*>("resultHint");
        const auto* variablesHint = window.variablesPane()->findChild<QLabel*>("variablesHint");
        QVERIFY(resultHint && variablesHint);
        QVERIFY(resultHint->isVisible() && variablesHint->isVisible());
        QCOMPARE(shownText(resultHint), QString("Type :h or :help, then Press Enter to run the command."));
        QCOMPARE(shownText(variablesHint), QString("Use :list to view the variables."));
        // Each hint covers its whole pane.
        QCOMPARE(resultHint->geometry(), window.resultPane()->viewport()->rect());

        QCOMPARE(headers(window.variablesPane()), QStringList({"Variable", "Value"}));
        QCOMPARE(headers(window.tracePane()), QStringList({"Command", "Result", "Duration"}));
        QCOMPARE(window.tracePane()->rowCount(), 0);
        QCOMPARE(window.variablesPane()->rowCount(), 0);
        // The columns share the width 8:1:1 and 5:10.
        const TablePane* trace = window.tracePane();
        // Seven instead of eight leaves room for rounding and leftover pixels: a width of 400
        // gives 320, 40 and 40, and 320 >= 280.
        QVERIFY(trace->columnWidth(0) >= 7 * trace->columnWidth(1));
        QVERIFY(std::abs(trace->columnWidth(1) - trace->columnWidth(2)) <= 1);
        const TablePane* variables = window.variablesPane();
        // Twice the first column should equal the second, give or take rounding: a width of 302
        // split as 100 and 202 differs by exactly 2.
        QVERIFY(std::abs(2 * variables->columnWidth(0) - variables->columnWidth(1)) <= 2);
        QCOMPARE(window.tracePane()->focusPolicy(), Qt::NoFocus);

        QVERIFY(monospaced(window.commandEditor()->font()));
        QCOMPARE(window.commandEditor()->font().pointSizeF(), QApplication::font().pointSizeF());
        // The window's own focusWidget() is asked, which does not depend on the window being the
        // active one.
        QCOMPARE(window.focusWidget(), window.commandEditor());
    }

    void builtinListsAreFilledAndSorted()
    {
        // The window is never shown here, so the lists must be ready once it is constructed.
        Vorlan window;
        const std::vector<std::string>& names = window.functionNames();
        const std::vector<std::string>& prototypes = window.functionPrototypes();
        // Both counts are exact: adding or removing a built-in means changing them together.
        QCOMPARE(names.size(), std::size_t(84));
        QCOMPARE(prototypes.size(), std::size_t(84));
        // std::string order puts upper case before lower, so "IndefiniteEquation" comes before
        // "continued_fraction".
        QVERIFY(std::is_sorted(names.begin(), names.end()));
        QVERIFY(std::is_sorted(prototypes.begin(), prototypes.end()));
        for (const char* name : {"isprime", "factorise", "gcd", "continued_fraction", "eq24", "IndefiniteEquation"})
            QVERIFY2(std::find(names.begin(), names.end(), name) != names.end(), name);
        for (const std::string& prototype : prototypes)
            QVERIFY2(prototype.find('(') != std::string::npos && prototype.back() == ')', prototype.c_str());
    }

    // A picture of the window after a few inputs, left in the build folder for the eye.
    void pictureAfterSomeInputs()
    {
        Vorlan window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        enter(window, "a=123");
        enter(window, "(5 + 2) * 3 / 7");
        enter(window, ":list");
        enter(window, "2^100");
        // Typed but not entered, so the picture also shows a statement still standing in the
        // editor.
        typeInto(window, "select gcd(15,12) from 2^10");
        const QString path = QDir(VORLAN_PICTURE_DIR).filePath("vorlan_window.png");
        // Only the saving is checked, not the image; save() returns false if the folder does not
        // exist or cannot be written.
        QVERIFY(window.grab().save(path));
    }
};

VORLAN_SHELL_TEST(VorlanWindowTest);

#include "vorlan_window_test.moc"
