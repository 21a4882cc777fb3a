// The command pane as the user meets it: which Enter runs the typed text, and the colours
// of a long statement while it is edited.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>

#include "shell/dialogs/dialog_service.h"
#include "shell/menus.h"
#include "shell_test_support.h"

using namespace vorlan;
using namespace vorlan::test;

namespace {

using Rows = std::vector<std::string>;

// Answers the script chooser with one file and shows every other dialog as Qt does.
class ChooserAnswered final : public DialogService {
public:
    explicit ChooserAnswered(QString file)
        : m_file(std::move(file))
        , m_previous(setDialogs(this))
    {
    }
    ~ChooserAnswered() override { setDialogs(m_previous); }
    ChooserAnswered(const ChooserAnswered&) = delete;
    ChooserAnswered& operator=(const ChooserAnswered&) = delete;

    void message(QWidget* parent, const QString& title, const QString& text) override
    {
        m_qt.message(parent, title, text);
    }
    bool confirm(QWidget* parent, const QString& title, const QString& text) override
    {
        return m_qt.confirm(parent, title, text);
    }
    std::optional<QString> prompt(QWidget* parent, const QString& title, const QString& label,
                                  const QString& initial) override
    {
        return m_qt.prompt(parent, title, label, initial);
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return m_file; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return QString();
    }

private:
    QtDialogService m_qt;
    QString m_file;
    DialogService* m_previous;
};

// Runs `open`, which shows a message box or the About dialog over the window, and presses
// Return in that dialog as the window system would deliver it: to the dialog's focused
// control. True when the press closed it.
bool closeWithReturn(const std::function<void()>& open)
{
    bool closedByReturn = false;
    QTimer waiter;
    QObject::connect(&waiter, &QTimer::timeout, [&closedByReturn, &waiter] {
        QWidget* modal = QApplication::activeModalWidget();
        // A script run shows its progress window before the message box.
        if (!modal || !(modal->inherits("QMessageBox") || modal->inherits("vorlan::AboutDialog")))
            return;
        waiter.stop();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyPress(focused && modal->isAncestorOf(focused) ? focused : modal, Qt::Key_Return);
        closedByReturn = !modal->isVisible();
        // A dialog the press left open would keep the test waiting.
        if (!closedByReturn)
            modal->close();
    });
    waiter.start(0);
    open();
    waiter.stop();
    return closedByReturn;
}

void sendEnter(QWidget* editor, QEvent::Type type, bool autoRepeat)
{
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    QApplication::sendEvent(editor, &event);
}

// The colours of the characters [from, to) of the editor's first line as they are drawn:
// "k" a keyword, "n" a number, "q" a quoted text, "." none.
std::string colours(const CommandEditor& editor, int from, int to)
{
    std::string marks(static_cast<std::size_t>(to - from), '.');
    for (const QTextLayout::FormatRange& range : editor.document()->firstBlock().layout()->formats()) {
        const char mark = range.format.fontWeight() == QFont::Bold                   ? 'k'
            : range.format.foreground().color() == QColor(0x90, 0x00, 0x00) ? 'n'
                                                                              : 'q';
        for (int at = std::max(from, range.start); at < std::min(to, range.start + range.length); ++at)
            marks[static_cast<std::size_t>(at - from)] = mark;
    }
    return marks;
}

// A command pane of its own, shown and painted.
struct ShownEditor {
    CommandEditor editor;
    bool exposed;
    ShownEditor()
    {
        editor.resize(500, 100);
        editor.show();
        exposed = QTest::qWaitForWindowExposed(&editor);
    }
    int caret() const { return editor.textCursor().position(); }
    // Colours of the characters around the caret, which the pane shows.
    std::string nearCaret()
    {
        editor.viewport()->repaint();
        const int length = static_cast<int>(editor.toPlainText().size());
        return colours(editor, std::max(0, caret() - 30), std::min(length, caret() + 30));
    }
};

}  // namespace

class CommandEditorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Vorlan> m_window;
    Vorlan& window() { return *m_window; }

private slots:
    void init() { QVERIFY(openWindow(m_window)); }
    void cleanup() { m_window.reset(); }

    // Return pressed in a dialog over the window closes the dialog; its release then comes
    // to the command pane, which runs nothing and keeps its text. Enter in the pane runs it.
    void returnThatClosesADialogRunsNothing_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("About") << "About";
        QTest::newRow("message box") << "message box";
        QTest::newRow("error of a quiet script run") << "quiet script";
    }

    void returnThatClosesADialogRunsNothing()
    {
        QFETCH(QString, dialog);
        QTemporaryDir folder;
        const QString script = folder.filePath("self.vrn");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1+1;\n\n@self.vrn\n");
        file.close();
        ChooserAnswered dialogs(script);

        Rows rows;
        std::string left = "k=41+1";
        std::function<void()> open;
        if (dialog == "About") {
            open = [this] { window().menus().aboutAction()->trigger(); };
        } else if (dialog == "message box") {
            open = [this] { QMessageBox::information(&window(), "Vorlan", "Done.", QMessageBox::Ok); };
        } else {
            // The quiet run leaves its last statement in the pane and reports the circular
            // inclusion in a message box.
            open = [this] { window().menus().runScriptQuietlyAction()->trigger(); };
            rows = {"1+1"};
            left = "1+1";
        }
        if (rows.empty())
            typeInto(window(), QString::fromStdString(left));

        QVERIFY(closeWithReturn(open));
        QCOMPARE(traceRows(window()), rows);
        const std::string resultBefore = resultText(window());
        QTest::keyRelease(window().commandEditor(), Qt::Key_Return);
        QCOMPARE(traceRows(window()), rows);
        QCOMPARE(editorText(window()), left);
        QCOMPARE(resultText(window()), resultBefore);

        pressEnter(window());
        rows.push_back(left);
        QCOMPARE(traceRows(window()), rows);
        QCOMPARE(editorText(window()), std::string());
    }

    // An Enter pressed in the pane whose release goes elsewhere, because the focus left
    // the pane in between, leaves no press behind for a later release.
    void focusLostBetweenPressAndReleaseRunsNothing()
    {
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        window().commandEditor()->setFocus();
        typeInto(window(), "k=41+1");
        QTest::keyPress(window().commandEditor(), Qt::Key_Return);
        window().tracePane()->setFocus();
        QVERIFY(!window().commandEditor()->hasFocus());
        window().commandEditor()->setFocus();
        QTest::keyRelease(window().commandEditor(), Qt::Key_Return);
        QCOMPARE(traceRows(window()), Rows());
        QCOMPARE(editorText(window()), std::string("k=41+1\n"));

        QTest::keyClick(window().commandEditor(), Qt::Key_Backspace);
        pressEnter(window());
        QCOMPARE(traceRows(window()), Rows({"k=41+1"}));
    }

    // A held Enter repeats its line break and runs the input once, on the release of the
    // key; the releases the key's repeat sends in between run nothing.
    void heldEnterRunsOnceWhenReleased()
    {
        typeInto(window(), "2^10");
        sendEnter(window().commandEditor(), QEvent::KeyPress, false);
        for (int repeat = 0; repeat < 2; ++repeat) {
            sendEnter(window().commandEditor(), QEvent::KeyRelease, true);
            sendEnter(window().commandEditor(), QEvent::KeyPress, true);
        }
        QCOMPARE(traceRows(window()), Rows());
        QCOMPARE(editorText(window()), std::string("2^10\n\n\n"));
        sendEnter(window().commandEditor(), QEvent::KeyRelease, false);
        QCOMPARE(traceRows(window()), Rows({"2^10\n\n"}));
        QCOMPARE(editorText(window()), std::string());
    }

    // The keywords (in any letter case, as whole words), numbers and quoted texts of a line.
    void coloursOfAShortLine()
    {
        const std::vector<std::pair<QString, std::string>> cases = {
            {"select 12 'a' from", "kkkkkk.nn.qqq.kkkk"},
            {"x=3.14+2.;SELECT", "..nnnn.n..kkkkkk"},
            {"a_select select_ 12abc 7.e", ".......................nn."},
            {"\"in 12 select", "qqqqqqqqqqqqq"},
            {"f('it''s') or 1e5", "..qqqqqqq..kk...."},
        };
        for (const auto& [text, expected] : cases) {
            ShownEditor shown;
            QVERIFY(shown.exposed);
            shown.editor.replaceText(text.toStdString());
            shown.editor.viewport()->repaint();
            const std::string got = colours(shown.editor, 0, static_cast<int>(text.size()));
            QVERIFY2(got == expected, (text.toStdString() + " -> " + got).c_str());
        }
    }

    // Each line runs in the direction of its first letter of a strong direction, as in a
    // plain text box: the caret stands where it stands there, also after edits that turn a
    // line the other way.
    void linesRunInTheDirectionOfTheirText()
    {
        const QString hebrew = QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d");
        const std::vector<QString> texts = {"12+3", hebrew + " 12", "12+3\n" + hebrew, "x=" + hebrew + "\n\n7"};
        ShownEditor shown;
        QVERIFY(shown.exposed);
        QPlainTextEdit plain;
        plain.setFont(shown.editor.font());
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.resize(shown.editor.size());
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        const auto sameCarets = [&] {
            for (int at = 0; at < plain.document()->characterCount(); ++at) {
                QTextCursor cursor(plain.document());
                cursor.setPosition(at);
                plain.setTextCursor(cursor);
                cursor = QTextCursor(shown.editor.document());
                cursor.setPosition(at);
                shown.editor.setTextCursor(cursor);
                if (plain.cursorRect() != shown.editor.cursorRect())
                    return false;
            }
            return true;
        };
        for (const QString& text : texts) {
            shown.editor.replaceText(text.toStdString());
            plain.setPlainText(text);
            QVERIFY2(sameCarets(), qPrintable(text));
            // The first character typed again: a line that began with a digit now begins
            // with a Hebrew letter, and the other way round.
            for (QPlainTextEdit* editor : {static_cast<QPlainTextEdit*>(&shown.editor), &plain}) {
                editor->moveCursor(QTextCursor::Start);
                QTest::keyClick(editor, Qt::Key_Delete);
                editor->insertPlainText(text.startsWith(hebrew[0]) ? "1" : hebrew.left(1));
            }
            QVERIFY2(sameCarets(), qPrintable(text));
        }
    }

    // Edits in a line of thousands of characters leave the part the pane shows coloured as
    // a fresh pane with the same text and caret colours it.
    void coloursOfALongLineAfterAnEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tail");
        const QString filler = QString("1+2*3-").repeated(1000);
        const QString tail = " select 12.5 from 'a b' x";
        QTest::newRow("typed at the end") << filler + tail << -1 << " where 7" << "kkkkk.n";
        QTest::newRow("a quote opened at the start") << filler + tail << 0 << "'" << "qqqqqqq";
        QTest::newRow("a keyword completed inside") << filler + "selec+" + filler << 6000 + 5 << "t" << ".kkkkkk.n";
        QTest::newRow("digits in a long number") << filler + QString(3000, '9') + "+x" << 7000 << "12" << QString(60, 'n');
    }

    void coloursOfALongLineAfterAnEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, tail);
        ShownEditor edited;
        QVERIFY(edited.exposed);
        edited.editor.replaceText(text.toStdString());
        edited.editor.viewport()->repaint();
        QTextCursor cursor = edited.editor.textCursor();
        cursor.setPosition(caret < 0 ? static_cast<int>(text.size()) : caret);
        edited.editor.setTextCursor(cursor);
        QTest::keyClicks(&edited.editor, typed);

        ShownEditor fresh;
        QVERIFY(fresh.exposed);
        fresh.editor.replaceText(edited.editor.toPlainText().toStdString());
        cursor = fresh.editor.textCursor();
        cursor.setPosition(edited.caret());
        fresh.editor.setTextCursor(cursor);
        const std::string shown = edited.nearCaret();
        const std::string again = fresh.nearCaret();
        QVERIFY2(shown == again, (shown + " / " + again).c_str());
        QVERIFY2(shown.find(tail.toStdString()) != std::string::npos, shown.c_str());

        // The end of the line, where End takes the pane, and its start, where Home does.
        for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
            QTest::keyClick(&edited.editor, key);
            QTest::keyClick(&fresh.editor, key);
            const std::string seen = edited.nearCaret();
            const std::string seenFresh = fresh.nearCaret();
            QVERIFY2(seen == seenFresh, (seen + " / " + seenFresh).c_str());
        }
    }
};

VORLAN_SHELL_TEST(CommandEditorTest);

#include "command_editor_test.moc"
