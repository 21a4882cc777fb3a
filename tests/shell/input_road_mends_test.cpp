// The input road as a new user meets it: a "[" typed and deleted again, what a built-in
// prints outside the Result pane, and results of hundreds of thousands of digits.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <sstream>

#include "engine/console.h"
#include "scripted_dialogs.h"

#include "interp/headless_window.h"
#include "shell_test_support.h"
#include "tests/support/time_line.h"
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

    // A listing of tens of megabytes: the Info pane shows its last 16 MiB, from the first
    // whole number in them, after one line that says how much is left out and where to
    // save the whole text; the whole text is still the pane's, and its "Save as.." writes
    // it. The listing's time line holds a wall-clock figure: the texts are compared
    // without it.
    void hugeListingShowsItsEndAndSavesWhole()
    {
        enter(window(), "Primes(40000000)");
        const std::string whole = withoutTimeFigure(coreInfo("Primes(40000000)"));
        QCOMPARE(whole.size(), std::size_t(21148812 - 6));
        QVERIFY(whole.ends_with("39999979,39999983,\n\nTime used: #\n"));
        QVERIFY(inFront(window(), "Info"));
        QVERIFY(window().infoPane()->partShown());
        QVERIFY(withoutTimeFigure(window().infoText()) == whole);

        window().infoPane()->selectAll();
        window().infoPane()->copy();
        const std::string shown = withoutTimeFigure(QApplication::clipboard()->text().toStdString());
        // The tail begins after the first list separator at or after the cut.
        const std::size_t kept = std::size_t(1) << 24;
        const std::size_t cut = whole.size() + 2 - kept;
        // The cut falls inside a number, which is left out whole.
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        QVERIFY(digit(whole[cut - 1]) && digit(whole[cut]));
        const std::size_t from = whole.find(',', cut) + 1;
        QVERIFY(from > cut && from < cut + 10);
        QCOMPARE(shown.substr(0, shown.find('\n') + 1),
                 "... " + QLocale(QLocale::English).toString(qulonglong(from)).toStdString() +
                     " characters before this line are not shown here; \"Save as..\" in this pane's right-click "
                     "menu saves the whole text.\n");
        QVERIFY(shown.substr(shown.find('\n') + 1) == whole.substr(from));

        QTemporaryDir folder;
        const QString path = folder.filePath("primes.txt");
        ScriptedDialogs dialogs;
        dialogs.files = {path};
        window().infoPane()->saveAction()->trigger();
        QCOMPARE(dialogs.fileRequests.size(), std::size_t(1));
        QCOMPARE(dialogs.fileRequests[0].filter, QString("Info (*.txt)"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(withoutTimeFigure(saved.readAll().toStdString()) == whole);

        // The next input's text is shown whole again.
        enter(window(), "isprime(961)");
        QVERIFY(!window().infoPane()->partShown());
        QVERIFY(window().infoText().starts_with("sqrtnum=31.000000\n"));
    }

    // The shown tail of a text over SHOWN_BYTES begins after the first line end or list
    // separator at or after the cut, never inside an item (here with 10 bytes kept).
    void hugeTextsTailBeginsWithAWholeItem()
    {
        const auto tail = [](const std::string& text) { return text.substr(TextPane::tailStart(text, 10)); };
        // The cut falls inside "1003": the number after it is the first shown.
        QCOMPARE(tail("1000,1001,1002,1003,1004,1005"), std::string("1004,1005"));
        // Whichever comes first, a line end or a separator.
        QCOMPARE(tail("ab cd\nab cd\nab cd\nend"), std::string("ab cd\nend"));
        QCOMPARE(tail("abcdefgh1,2,3,4\n"), std::string("2,3,4\n"));
        // A cut right after a separator or a line end keeps its place.
        QCOMPARE(tail("11111,2222222222"), std::string("2222222222"));
        QCOMPARE(tail("11111\n2222222222"), std::string("2222222222"));
        // A separator as the last character leaves an empty tail rather than half a number.
        QCOMPARE(tail("1234567890123456789,"), std::string());
        // Without line end or separator after the cut, the tail begins at the first whole
        // character there: here a three-byte character stands across the cut.
        QCOMPARE(tail("77777\xe4\xb8\x80" + std::string(8, '9')), std::string(8, '9'));
        QCOMPARE(tail(std::string(30, '5')), std::string(10, '5'));
        // A text that fits is shown whole.
        QCOMPARE(tail("1,2,3"), std::string("1,2,3"));
        QCOMPARE(TextPane::tailStart(std::string(TextPane::SHOWN_BYTES, '1'), TextPane::SHOWN_BYTES), std::size_t(0));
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
