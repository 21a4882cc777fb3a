// The road of one input, as the user sees it: keys in the command editor, then the Result
// pane's text, the Trace rows, the editor and the hint labels.
#include <QApplication>
#include <QTabBar>
#include <QLabel>
#include <QRegularExpression>

#include "shell_test_support.h"

using namespace vorlan;
using namespace vorlan::test;

namespace {

using Rows = std::vector<std::string>;

const std::string OUTPUT_2_POW_10 = "in> 2^10\n\nout> 1024\n\n------------------------\n\n\n>> ";
const std::string OUTPUT_3_PLUS_4 = "in> 3+4\n\nout> 7\n\n------------------------\n\n\n>> ";

}  // namespace

class InputRoadTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Vorlan> m_window;
    Vorlan& window() { return *m_window; }

private slots:
    void init()
    {
        m_window = std::make_unique<Vorlan>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void enterRunsTheInput()
    {
        QVERIFY(window().hintLabelsShown());
        // The Variables pane is shown by every input, also from behind its tab or closed.
        window().dock("List")->raise();
        QVERIFY(!inFront(window(), "Variables"));
        enter(window(), "2^10");
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
        QCOMPARE(traceRows(window()), Rows({"2^10"}));
        QCOMPARE(editorText(window()), std::string());
        QVERIFY(!window().hintLabelsShown());
        QVERIFY(!window().resultPane()->findChild<QLabel*>("resultHint"));
        QVERIFY(!window().variablesPane()->findChild<QLabel*>("variablesHint"));
        QVERIFY(inFront(window(), "Variables"));
        window().dock("Variables")->close();
        window().dock("Result")->close();

        // The Result pane holds the output of the latest input only.
        enter(window(), "3+4");
        QCOMPARE(resultText(window()), OUTPUT_3_PLUS_4);
        QCOMPARE(traceRows(window()), Rows({"2^10", "3+4"}));
        QVERIFY(inFront(window(), "Variables"));
        QVERIFY(window().resultPane()->isVisible());
    }

    // Enter held with Ctrl, Shift or Alt runs at once and inserts no line break; the
    // release that follows finds the editor empty and does nothing.
    void enterWithAModifierRunsOnThePress_data()
    {
        QTest::addColumn<int>("modifier");
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
        QTest::newRow("Shift") << int(Qt::ShiftModifier);
        QTest::newRow("Alt") << int(Qt::AltModifier);
    }

    void enterWithAModifierRunsOnThePress()
    {
        QFETCH(int, modifier);
        const auto modifiers = Qt::KeyboardModifiers(modifier);
        typeInto(window(), "2^10");
        QTest::keyPress(window().commandEditor(), Qt::Key_Return, modifiers);
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
        QCOMPARE(traceRows(window()), Rows({"2^10"}));
        QCOMPARE(editorText(window()), std::string());
        QTest::keyRelease(window().commandEditor(), Qt::Key_Return, modifiers);
        QCOMPARE(traceRows(window()), Rows({"2^10"}));
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
    }

    void quitLeavesTheEchoAndTheProgramRuns()
    {
        enter(window(), "2^10");
        enter(window(), ":quit");
        QCOMPARE(resultText(window()), std::string(":quit\n"));
        QCOMPARE(traceRows(window()), Rows({"2^10", ":quit"}));
        QCOMPARE(editorText(window()), std::string());
        QVERIFY(window().isVisible());
        enter(window(), "3+4");
        QCOMPARE(resultText(window()), OUTPUT_3_PLUS_4);
    }

    void clcLeavesItsOwnTraceRow()
    {
        enter(window(), "2^10");
        enter(window(), "3+4");
        enter(window(), ":clc");
        QCOMPARE(resultText(window()), std::string());
        QCOMPARE(traceRows(window()), Rows({":clc"}));
    }

    // Enter in an empty editor runs an input that is only a line break; a key release
    // that finds the editor empty does nothing at all.
    void emptyEditor()
    {
        enter(window(), "2^10");
        pressEnter(window());
        QCOMPARE(resultText(window()), std::string());
        QCOMPARE(traceRows(window()), Rows({"2^10", "\n"}));
        QCOMPARE(editorText(window()), std::string());

        enter(window(), "3+4");
        QTest::keyClick(window().commandEditor(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(resultText(window()), OUTPUT_3_PLUS_4);
        QCOMPARE(traceRows(window()), Rows({"2^10", "\n", "3+4"}));
    }

    void variablesAreListed()
    {
        enter(window(), "a=12");
        QCOMPARE(window().variablesPane()->rowCount(), 0);
        enter(window(), ":list");
        QCOMPARE(window().variablesPane()->rowCount(), 1);
        QCOMPARE(window().variablesPane()->cell(0, 0), std::string("a"));
        QCOMPARE(window().variablesPane()->cell(0, 1), std::string("12"));
        QString shown = QString::fromStdString(resultText(window()));
        shown.replace(QRegularExpression("mem addr: \\S+"), "mem addr: ADDRESS");
        QCOMPARE(shown.toStdString(), std::string("info> All variables are listed below.\n"
                                                  "int : a = 12  \tmem addr: ADDRESS\n"
                                                  "---*---*---*---\n\n>> "));
    }

    // A matrix literal typed over two lines: Enter inside the open literal empties the
    // Result pane and runs nothing; Enter after "]" runs both lines as one input.
    void matrixLiteralOverTwoLines()
    {
        enter(window(), "2^10");
        window().dock("Info")->raise();
        enter(window(), "A=[1,2;");
        QCOMPARE(resultText(window()), std::string());
        QCOMPARE(editorText(window()), std::string("A=[1,2;\n"));
        QCOMPARE(traceRows(window()), Rows({"2^10"}));

        enter(window(), "3,4]");
        QCOMPARE(traceRows(window()), Rows({"2^10", "A=[1,2;\n3,4]"}));
        QCOMPARE(editorText(window()), std::string());
        // The matrix is listed in the Hint pane, which comes to the front.
        QCOMPARE(window().hintPane()->text(), std::string("----------------------------\n"
                                                          " type: matrix\n name: A\n size: 2x2\nvalue: \n\n"
                                                          "1 2 \n3 4 \ndeterminant: -2\n"));
        QVERIFY(inFront(window(), "Hint"));
        QVERIFY(QString::fromStdString(resultText(window())).contains("\ndet(A)=-2\n"));
        enter(window(), ":list");
        QCOMPARE(window().variablesPane()->rowCount(), 1);
        QCOMPARE(window().variablesPane()->cell(0, 0), std::string("A"));
        // The literal is closed: a plain input runs again at once.
        enter(window(), "2^10");
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
    }

    void braceKeysOpenAndCloseALiteralToo()
    {
        enter(window(), "{1");
        QCOMPARE(traceRows(window()), Rows());
        QCOMPARE(editorText(window()), std::string("{1\n"));
        typeInto(window(), "}");
        QTest::keyClick(window().commandEditor(), Qt::Key_Backspace);
        QTest::keyClick(window().commandEditor(), Qt::Key_Backspace);
        QTest::keyClick(window().commandEditor(), Qt::Key_Backspace);
        QTest::keyClick(window().commandEditor(), Qt::Key_Backspace);
        enter(window(), "2^10");
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
        QCOMPARE(traceRows(window()), Rows({"2^10"}));
    }

    // A click recalls a command without running it; the editor's undo history survives.
    // A double click runs the clicked command again.
    void traceRowsAreRecalledAndRerun()
    {
        enter(window(), "2^10");
        enter(window(), "3+4");
        typeInto(window(), "draft");

        clickRow(window(), 0);
        QCOMPARE(editorText(window()), std::string("2^10"));
        QCOMPARE(window().commandEditor()->textCursor().position(), 4);
        QCOMPARE(resultText(window()), OUTPUT_3_PLUS_4);
        QCOMPARE(traceRows(window()), Rows({"2^10", "3+4"}));
        window().commandEditor()->undo();
        QCOMPARE(editorText(window()), std::string("draft"));
        window().commandEditor()->redo();
        QCOMPARE(editorText(window()), std::string("2^10"));

        doubleClickRow(window(), 0);
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
        QCOMPARE(traceRows(window()), Rows({"2^10", "3+4", "2^10"}));
        QCOMPARE(editorText(window()), std::string());
        // The typing goes on in the editor, which kept the focus.
        QCOMPARE(window().focusWidget(), window().commandEditor());
    }

    void recalledMultiLineCommandRunsAsTyped()
    {
        enter(window(), "A=[1,2;");
        enter(window(), "3,4]");
        const std::string firstOutput = resultText(window());
        enter(window(), "2^10");
        doubleClickRow(window(), 0);
        QCOMPARE(resultText(window()), firstOutput);
        QCOMPARE(traceRows(window()), Rows({"A=[1,2;\n3,4]", "2^10", "A=[1,2;\n3,4]"}));
    }

    // A row shows the beginning of a very long command and recalls the whole of it.
    void longCommandIsRecalledWhole()
    {
        const std::string digits(5000, '9');
        const std::string command = digits + "+1";
        window().commandEditor()->replaceText(command);
        pressEnter(window());
        const std::string output = "in> " + command + "\n\nout> 1" + std::string(5000, '0')
            + "\n\n------------------------\n\n\n>> ";
        QCOMPARE(resultText(window()), output);
        const std::string shown = digits.substr(0, TracePane::MAX_SHOWN_CHARS) + "…";
        QCOMPARE(traceRows(window()), Rows({shown}));

        clickRow(window(), 0);
        QCOMPARE(editorText(window()), command);
        window().commandEditor()->clearText();
        doubleClickRow(window(), 0);
        QCOMPARE(resultText(window()), output);
        QCOMPARE(window().tracePane()->command(1), command);
    }

    void execRunsStatementsLikeTypedInput()
    {
        Vorlan::Exec loud(window(), false);
        QVERIFY(loud.executeStatement("2^10"));
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
        QCOMPARE(editorText(window()), std::string());

        Vorlan::Exec quiet(window(), true);
        QVERIFY(quiet.executeStatement("2^10"));
        QCOMPARE(editorText(window()), std::string("2^10"));
        QVERIFY(quiet.executeStatement("3+4"));
        QCOMPARE(editorText(window()), std::string("3+4"));
        QCOMPARE(resultText(window()), OUTPUT_3_PLUS_4);
        QCOMPARE(traceRows(window()), Rows({"2^10", "2^10", "3+4"}));
        QVERIFY(!window().hintLabelsShown());
    }
};

VORLAN_SHELL_TEST(InputRoadTest);

#include "input_road_test.moc"
