// The input road as a new user meets it: a "[" typed and deleted again, what a built-in
// prints outside the Result pane, and results of hundreds of thousands of digits.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <sstream>

#include "engine/console.h"
#include "scripted_dialogs.h"

#include "interp/headless_window.h"
#include "shell_test_support.h"
#include "tests/support/typed_input.h"

using namespace vorlan;
using namespace vorlan::test;

namespace {

using Rows = std::vector<std::string>;

const std::string OUTPUT_2_POW_10 = "in> 2^10\n\nout> 1024\n\n------------------------\n\n\n>> ";

// The Result pane's text after a typed input, from the core alone.
std::string coreOutput(const std::string& input)
{
    CalcEngine engine;
    VariableTable table;
    HeadlessWindow headless;
    return runTypedInput(engine, table, headless, input);
}

// What the input writes to the Info pane, from the core alone.
std::string coreInfo(const std::string& input)
{
    std::ostringstream info;
    const CoreOutRedirect toInfo(info);
    coreOutput(input);
    return info.str();
}

int longestParagraph(const TextPane* pane)
{
    int longest = 0;
    for (QTextBlock block = pane->document()->firstBlock(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length() - 1);
    return longest;
}

}  // namespace

class InputRoadMendsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Vorlan> m_window;
    Vorlan& window() { return *m_window; }

    void showPaneOf(QWidget* pane) { window().showPane(pane); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window().commandEditor(), key, modifiers);
    }

private slots:
    void init() { QVERIFY(openWindow(m_window)); }
    void cleanup() { m_window.reset(); }

    // Whether a literal is open is read from the editor's text when Enter comes.
    void deletedBracketEndsTheLiteral()
    {
        typeInto(window(), "[");
        press(Qt::Key_Backspace);
        enter(window(), "2^10");
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
        QCOMPARE(traceRows(window()), Rows({"2^10"}));

        // An open literal waits; once its text is gone, Enter runs again.
        enter(window(), "A=[1,2;");
        QCOMPARE(traceRows(window()), Rows({"2^10"}));
        QCOMPARE(editorText(window()), std::string("A=[1,2;\n"));
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Delete);
        enter(window(), "2^10");
        QCOMPARE(traceRows(window()), Rows({"2^10", "2^10"}));
    }

    void pastedTextDecidesToo()
    {
        window().commandEditor()->replaceText("B=[1,2;3,4]");
        pressEnter(window());
        QCOMPARE(traceRows(window()), Rows({"B=[1,2;3,4]"}));

        window().commandEditor()->replaceText("C=[1,2;");
        pressEnter(window());
        QCOMPARE(traceRows(window()), Rows({"B=[1,2;3,4]"}));
        QCOMPARE(resultText(window()), std::string());
        // A "]" typed before the "[" closes nothing.
        window().commandEditor()->replaceText("]C=[1,2");
        pressEnter(window());
        QCOMPARE(traceRows(window()), Rows({"B=[1,2;3,4]"}));
        enter(window(), "3,4]");
        QCOMPARE(traceRows(window()), Rows({"B=[1,2;3,4]", "]C=[1,2\n3,4]"}));
    }

    void literalTestTable()
    {
        const std::vector<std::pair<QString, bool>> cases = {
            {"", false},        {"[", true},           {"[1,2]", false}, {"A=[1,2;\n3,4", true},
            {"]]]", false},     {"][", true},          {"{1", true},     {"[[1]", true},
            {"[(1]", false},    {"x=[1,2]+[3", true},  {"[1]]", false},
        };
        for (const auto& [text, open] : cases)
            QVERIFY2(Vorlan::literalOpenIn(text) == open, qPrintable(text));
    }

    // What an input prints outside the Result pane (the console lines, and the trace lines
    // of a built-in call) is shown in the Info pane, for that input only, and brings the
    // Info pane to the front; the Result pane's text stays as it was.
    void infoPaneShowsWhatTheResultPaneLeavesOut()
    {
        QVERIFY(!inFront(window(), "Info"));
        enter(window(), "isprime(961)");
        QCOMPARE(resultText(window()), std::string("in> isprime(961)\nThis is function isprime\n"
                                                   "out> 961 is not a prime, which has a divisor: 31\n\n"
                                                   "------------------------\n\n>> "));
        QCOMPARE(window().infoPane()->text(), std::string("sqrtnum=31.000000\n"
                                                          "--------------------\n"
                                                          "we choose sqrtnum : 33\n"
                                                          " ... since we use the traditional algorithm, ...\n"
                                                          " ... please wait a minute ...\n"
                                                          " ... ::: ... ::: ...\n"));
        QVERIFY(inFront(window(), "Info"));

        enter(window(), "2^10");
        QCOMPARE(window().infoPane()->text(), std::string());
        enter(window(), "D=[1,2,3;4,5,6]");
        QCOMPARE(window().infoPane()->text(), std::string("不是方阵, 这里无法计算行列式.\n"));
        QCOMPARE(window().infoText(), std::string("不是方阵, 这里无法计算行列式.\n"));
    }

    // A long result is held in paragraphs of bounded length, and still reads and copies
    // back whole.
    void longResultIsShownInPiecesAndCopiedWhole()
    {
        enter(window(), "2^100000");
        const std::string expected = coreOutput("2^100000");
        QVERIFY(expected.size() > 30000);
        QCOMPARE(resultText(window()), expected);
        QVERIFY(longestParagraph(window().resultPane()) <= TextPane::PIECE_CHARS);
        window().resultPane()->selectAll();
        window().resultPane()->copy();
        QCOMPARE(QApplication::clipboard()->text().toStdString(), expected);
    }

    // A listing of tens of megabytes: the Info pane shows its last 16 MiB after one line
    // that says how much is left out and where to save the whole text; the whole text is
    // still the pane's, and its "Save as.." writes it.
    void hugeListingShowsItsEndAndSavesWhole()
    {
        enter(window(), "Primes(40000000)");
        const std::string whole = coreInfo("Primes(40000000)");
        QCOMPARE(whole.size(), std::size_t(21148812));
        QVERIFY(inFront(window(), "Info"));
        QVERIFY(window().infoPane()->partShown());
        QCOMPARE(window().infoText().size(), whole.size());
        QVERIFY(window().infoText() == whole);

        window().infoPane()->selectAll();
        window().infoPane()->copy();
        const std::string shown = QApplication::clipboard()->text().toStdString();
        const std::size_t kept = std::size_t(1) << 24;
        QCOMPARE(shown.substr(0, shown.find('\n') + 1),
                 std::string("... 4,371,596 characters before this line are not shown here; \"Save as..\" in this "
                             "pane's right-click menu saves the whole text.\n"));
        QVERIFY(shown.substr(shown.find('\n') + 1) == whole.substr(whole.size() - kept));
        QVERIFY(shown.ends_with("39999979,39999983,\n\nTime used:     000\n"));

        QTemporaryDir folder;
        const QString path = folder.filePath("primes.txt");
        ScriptedDialogs dialogs;
        dialogs.files = {path};
        window().infoPane()->saveAction()->trigger();
        QCOMPARE(dialogs.fileRequests.size(), std::size_t(1));
        QCOMPARE(dialogs.fileRequests[0].filter, QString("Info (*.txt)"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().toStdString() == whole);

        // The next input's text is shown whole again.
        enter(window(), "isprime(961)");
        QVERIFY(!window().infoPane()->partShown());
        QVERIFY(window().infoText().starts_with("sqrtnum=31.000000\n"));
    }

    // Each text pane's right-click menu offers "Save as.." after the usual editing items.
    void textPanesOfferSaveAs()
    {
        for (TextPane* pane : {window().resultPane(), window().hintPane(), window().infoPane()}) {
            showPaneOf(pane);
            QStringList items;
            QTimer::singleShot(0, this, [&] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    for (const QAction* action : menu->actions())
                        items << action->text();
                    menu->close();
                }
            });
            QWidget* viewport = pane->viewport();
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(viewport, &event);
            QVERIFY2(items.filter("&Copy").size() == 1 && items.last() == "Save as..", qPrintable(items.join("|")));
        }
    }

    // While an input runs, the window shows the wait cursor and says so in the status bar;
    // afterwards both are as before.
    void aRunningInputShowsTheWindowBusy()
    {
        enter(window(), "alpha=12");
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QCOMPARE(window().statusText(), QString("Ready"));
        QList<Qt::CursorShape> cursors;
        QStringList statuses;
        connect(window().variablesPane()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            cursors << (cursor ? cursor->shape() : Qt::BitmapCursor);
            statuses << window().statusText();
        });
        enter(window(), ":list");
        QCOMPARE(cursors, QList<Qt::CursorShape>({Qt::WaitCursor}));
        QCOMPARE(statuses, QStringList({"Running..."}));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QCOMPARE(window().statusText(), QString("Ready"));
    }

    void textPaneKeepsEveryCharacter()
    {
        TextPane pane("Test");
        const int piece = TextPane::PIECE_CHARS;
        // A surrogate pair across a cut, short lines, empty lines and a long last line.
        const QString pair = QString::fromUtf8("\xF0\x9D\x9F\x98");
        QString text = QString(piece - 1, '7') + pair + QString(10, '8') + "\n";
        for (int line = 0; line < 3000; ++line)
            text += QString::number(line) + "\n";
        text += "\n\n" + QString(3 * piece + 5, '9');
        pane.setText(text);
        QCOMPARE(pane.wholeText(), text);
        QVERIFY(longestParagraph(&pane) <= piece);
        QVERIFY(pane.document()->blockCount() < 20);

        // A selection copies as it stands in the text: the cut before the pair takes a
        // place in the pane but no character in the copy.
        QTextCursor cursor(pane.document());
        cursor.setPosition(piece - 3);
        cursor.setPosition(piece + 20, QTextCursor::KeepAnchor);
        pane.setTextCursor(cursor);
        pane.copy();
        QCOMPARE(QApplication::clipboard()->text(), QString("77") + pair + QString(10, '8') + "\n0\n1\n2\n3");

        for (const QString& small : {QString(), QString("\n"), QString("a\n\nb\n")}) {
            pane.setText(small);
            QCOMPARE(pane.wholeText(), small);
        }
    }
};

VORLAN_SHELL_TEST(InputRoadMendsTest);

#include "input_road_mends_test.moc"
