// Scripts and exports through the window: the Trace pane's "Run script..", "Run script
// quietly.." and "Save as script..", and the File menu's "Save". The file choosers and
// message boxes are answered by ScriptedDialogs.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "scripted_dialogs.h"
#include "shell/dialogs/script_progress.h"
#include "shell/menus.h"
#include "shell_test_support.h"

using namespace vorlan;
using namespace vorlan::test;

namespace {

using Rows = std::vector<std::string>;
using Messages = std::vector<QString>;

// The Result pane after "a+1" with a equal to 12. The echo shows the value in place of the name,
// "12+1", and the text covers the last statement alone, so it also tells which statement ran last.
const std::string OUTPUT_A_PLUS_1 = "in> 12+1\n\nout> 13\n\n------------------------\n\n\n>> ";

// Reads without text translation, so line ends are compared byte for byte. A file that cannot be
// opened gives "<missing>", which keeps it apart from an existing empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

class ScriptRunnerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Vorlan> m_window;
    // Made anew for each test, so no script or saved file carries over from one test to the next.
    std::unique_ptr<QTemporaryDir> m_folder;
    Vorlan& window() { return *m_window; }
    MainMenus& menus() { return m_window->menus(); }

    // A path in the test's folder ("" for the folder itself, with its final "/").
    QString path(const QString& name) const { return m_folder->path() + "/" + name; }

    // Replaces the file if it exists. The file is closed on return, so its bytes are on disk
    // before a script is run. A failed QVERIFY leaves this helper but not the test that called it.
    void write(const QString& name, const QByteArray& text)
    {
        // Names such as "lib/inner.vrn" need their folder first, as opening a file for writing
        // does not create it.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Chooses `name` in the open dialog and runs it.
    void runScript(ScriptedDialogs& dialogs, const QString& name, bool quiet = false)
    {
        // The answer has to be queued before the trigger, because the chooser is asked and the
        // whole script run before trigger() returns.
        dialogs.files.push_back(path(name));
        (quiet ? menus().runScriptQuietlyAction() : menus().runScriptAction())->trigger();
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(openWindow(m_window));
    }

    void cleanup()
    {
        // The window goes before the folder its scripts and exports lie in.
        m_window.reset();
        m_folder.reset();
    }

    // "@" finds a file beside the top-level script, "@@" beside the including one. A loud
    // run empties the editor after each statement; a quiet one leaves the last statement.
    void runsAScriptWithItsIncludes()
    {
        write("top.vrn", "a=12;\n@lib/inner.vrn\na+1;\n");
        // "@@leaf.vrn" stands in lib/, so it means lib/leaf.vrn and runs 2^10. "@leaf.vrn" goes
        // back to the folder of top.vrn and runs 3+4. The blanks before it and the carriage return
        // after it must not become part of the name.
        write("lib/inner.vrn", "@@leaf.vrn\n  @leaf.vrn\r\n");
        write("lib/leaf.vrn", "2^10;");
        write("leaf.vrn", "3+4;");
        ScriptedDialogs dialogs;
        runScript(dialogs, "top.vrn");
        QCOMPARE(dialogs.messages, Messages());
        QCOMPARE(traceRows(window()), Rows({"a=12", "2^10", "3+4", "a+1"}));
        QCOMPARE(resultText(window()), OUTPUT_A_PLUS_1);
        QCOMPARE(editorText(window()), std::string());
        QCOMPARE(dialogs.fileRequests.size(), std::size_t(1));
        QCOMPARE(dialogs.fileRequests[0].title, QString("Run script"));
        // No script has run in this window yet, so the chooser is given no folder to start in.
        QCOMPARE(dialogs.fileRequests[0].folder, QString());
        QCOMPARE(dialogs.fileRequests[0].filter, QString("VORLAN scripts (*.vrn);;All files (*)"));
        QCOMPARE(window().lastScriptFolder(), path("").toStdString());
        QVERIFY(!window().findChild<ScriptProgressWindow*>());

        runScript(dialogs, "lib/leaf.vrn", true);
        // The folder of the first run, kept with its final "/", is where the second chooser opens.
        QCOMPARE(dialogs.fileRequests[1].folder, path(""));
        QCOMPARE(editorText(window()), std::string("2^10"));
        QCOMPARE(traceRows(window()).back(), std::string("2^10"));
        QCOMPARE(window().lastScriptFolder(), path("lib/").toStdString());
    }

    // A statement of one or two characters runs as the same text typed does.
    void shortStatementsRunAsTyped()
    {
        // Three statements share the first line, so the semicolon and not the line end separates
        // them.
        write("short.vrn", "a=3;7;a;\n-a;");
        ScriptedDialogs dialogs;
        runScript(dialogs, "short.vrn");
        QCOMPARE(traceRows(window()), Rows({"a=3", "7", "a", "-a"}));
        // With a equal to 3, "-a" is echoed as "-3", the same substitution as in longer input.
        QCOMPARE(resultText(window()), std::string("in> -3\n\nout> -3\n\n------------------------\n\n\n>> "));
        runScript(dialogs, "short.vrn", true);
        QCOMPARE(resultText(window()), std::string("in> -3\n\nout> -3\n\n------------------------\n\n\n>> "));
    }

    // "%1" in a message stands for the test's folder with its final "/", filled in by the test.
    // The last column is the number of Trace rows left by the statements that ran before the
    // failure.
    void failedRunsAreReported_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("statementsRun");
        QTest::newRow("script missing") << "none.vrn" << "Cannot open file <b>%1none.vrn</b>." << 0;
        QTest::newRow("include missing") << "broken.vrn" << "error opening script file '%1gone.vrn'" << 1;
        QTest::newRow("circular") << "self.vrn" << "circular script inclusion of %1self.vrn at %1self.vrn:3" << 1;
        QTest::newRow("too deep") << "s1.vrn" << "script nesting too deep (10 levels)" << 10;
    }

    void failedRunsAreReported()
    {
        QFETCH(QString, script);
        QFETCH(QString, message);
        QFETCH(int, statementsRun);
        write("broken.vrn", "1+1;\n@gone.vrn\n2+2;");
        write("self.vrn", "1+1;\n\n@self.vrn\n2+2;");
        // s1 to s10 each run one statement and then include the next, which gives 10 rows. The
        // inclusion of s11 is refused; that file exists, so the depth and not a missing file is
        // what stops the run.
        for (int level = 1; level <= 11; ++level)
            write(QString("s%1.vrn").arg(level), QString("%1+0;\n@s%2.vrn\n").arg(level).arg(level + 1).toUtf8());
        ScriptedDialogs dialogs;
        runScript(dialogs, script);
        // One message exactly: a failure deep in nested scripts is not reported again by each
        // including script.
        QCOMPARE(dialogs.messages, Messages({message.arg(path(""))}));
        QCOMPARE(window().tracePane()->rowCount(), statementsRun);
        QVERIFY(!window().findChild<ScriptProgressWindow*>());
    }

    void cancelledChooserRunsNothing()
    {
        // No file is queued, which the scripted chooser answers as a cancel.
        ScriptedDialogs dialogs;
        menus().runScriptAction()->trigger();
        QCOMPARE(dialogs.fileRequests.size(), std::size_t(1));
        QCOMPARE(dialogs.messages, Messages());
        QCOMPARE(window().lastScriptFolder(), std::string());
        QVERIFY(!window().findChild<ScriptProgressWindow*>());
    }

    // The progress window takes the Cancel click between two statements, and the run
    // stops there.
    void cancelStopsBetweenStatements()
    {
        write("long.vrn", "1+1;\n2+2;\n3+3;\n4+4;\n");
        ScriptedDialogs dialogs;
        bool modal = false;
        QTimer clicker;
        // Fires whenever the run lets events through. It waits for two Trace rows, so that the
        // click falls in the middle of the run and not before its first statement.
        connect(&clicker, &QTimer::timeout, this, [&] {
            auto* progress = window().findChild<ScriptProgressWindow*>();
            if (progress == nullptr || window().tracePane()->rowCount() < 2)
                return;
            // Noted here and checked after the run, since the progress window is gone by then.
            modal = progress->isVisible() && progress->windowModality() == Qt::ApplicationModal
                && progress->labelText() == "Executing script";
            if (auto* cancel = progress->findChild<QPushButton*>())
                cancel->click();
            // One click is enough; the timer must not fire on into the rest of the test.
            clicker.stop();
        });
        // Has to start before runScript, which returns when the run is over.
        clicker.start(0);
        runScript(dialogs, "long.vrn");
        QVERIFY(modal);
        QCOMPARE(dialogs.messages, Messages({"Aborted by user."}));
        QCOMPARE(traceRows(window()), Rows({"1+1", "2+2"}));
    }

    // Saving the trace and running the file gives the same Trace rows again, multi-line
    // commands and commands that show nothing included.
    void savedTraceRunsAgainAsTheSameRows()
    {
        enter(window(), "a=12");
        enter(window(), "A=[1,2;");
        // Closes the literal opened by the input before it, so the two inputs make one Trace row
        // with a line break inside, and seven inputs give six rows.
        enter(window(), "3,4]");
        enter(window(), "a+1");
        enter(window(), ":quit");
        enter(window(), "gcd2(12,18)");
        enter(window(), "a+1");
        const Rows rows = traceRows(window());
        QCOMPARE(rows, Rows({"a=12", "A=[1,2;\n3,4]", "a+1", ":quit", "gcd2(12,18)", "a+1"}));
        write("trace.sql", "an older and longer file that is replaced whole");

        ScriptedDialogs dialogs;
        dialogs.files.push_back(path("trace.sql"));
        menus().saveTraceAction()->trigger();
        QCOMPARE(dialogs.messages, Messages());
        QCOMPARE(dialogs.fileRequests[0].title, QString("Save trace as"));
        QCOMPARE(dialogs.fileRequests[0].filter, QString("SQL scripts (*.sql);;All files (*)"));
        QCOMPARE(dialogs.fileRequests[0].defaultSuffix, QString("sql"));
        // Each row ends in ";" and a line break. The ";" inside the brackets of A does not end a
        // statement when the file is run, so the matrix comes back as one row.
        QCOMPARE(fileBytes(path("trace.sql")), QByteArray("a=12;\nA=[1,2;\n3,4];\na+1;\n:quit;\ngcd2(12,18);\na+1;\n"));
        QCOMPARE(window().lastScriptFolder(), path("").toStdString());
        const std::string lastResult = resultText(window());

        // A new window starts with an empty Trace pane, so the rows compared below come from the
        // file alone.
        m_window = std::make_unique<Vorlan>();
        m_window->show();
        runScript(dialogs, "trace.sql");
        QCOMPARE(dialogs.messages, Messages());
        QCOMPARE(traceRows(window()), rows);
        QCOMPARE(resultText(window()), lastResult);
    }

    // A trace that cannot be written is reported, and the folder of the last script stays.
    void failedTraceSaveIsReported()
    {
        enter(window(), "2^10");
        ScriptedDialogs dialogs;
        // The folder does not exist and is not created by the save, so the write fails.
        dialogs.files.push_back(path("no such folder/trace.sql"));
        menus().saveTraceAction()->trigger();
        QCOMPARE(dialogs.messages, Messages({"Error saving the file!"}));
        QCOMPARE(window().lastScriptFolder(), std::string());

        // An empty Trace pane gives an empty file.
        enter(window(), ":clc");
        window().tracePane()->clearRows();
        dialogs.files.push_back(path("empty.sql"));
        menus().saveTraceAction()->trigger();
        // Equal to an empty array means the file was made with nothing in it; without a file this
        // would read "<missing>".
        QCOMPARE(fileBytes(path("empty.sql")), QByteArray());
    }

    void resultIsExported()
    {
        enter(window(), "a=12");
        enter(window(), "a+1");
        ScriptedDialogs dialogs;
        write("result.txt", "an older and longer file that is replaced whole");
        dialogs.files.push_back(path("result.txt"));
        menus().saveAction()->trigger();
        QCOMPARE(dialogs.messages, Messages());
        QCOMPARE(dialogs.fileRequests[0].filter, QString("Result (*.txt)"));
        QCOMPARE(dialogs.fileRequests[0].defaultSuffix, QString("txt"));
        // The export is the pane's text as it stands, with the separator and the prompt at its
        // end.
        QCOMPARE(fileBytes(path("result.txt")), QByteArray::fromStdString(OUTPUT_A_PLUS_1));

        // The chooser opens where the last export went; a failed write is reported.
        dialogs.files.push_back(path("no such folder/result.txt"));
        menus().saveAction()->trigger();
        // The export folder has no final "/", unlike the one kept for scripts.
        QCOMPARE(dialogs.fileRequests[1].folder, QDir(m_folder->path()).absolutePath());
        QCOMPARE(dialogs.messages, Messages({"Error saving the file!"}));
        // The failed export leaves the earlier file as it was.
        QCOMPARE(fileBytes(path("result.txt")), QByteArray::fromStdString(OUTPUT_A_PLUS_1));

        // A cancelled chooser writes nothing.
        menus().saveAction()->trigger();
        // The one message is still that of the failed write; cancelling adds none.
        QCOMPARE(dialogs.messages.size(), std::size_t(1));
    }
};

VORLAN_SHELL_TEST(ScriptRunnerTest);

#include "script_runner_test.moc"
