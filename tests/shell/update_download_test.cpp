// The update download against a small HTTP server of the test's own on the loopback address:
// a success, a 404, a redirect, a body without content length, Cancel in the middle, an
// address that names no file, and a file the user already had, kept intact by every failure;
// a stalled transfer stopped by the user or by its timeout, addresses other than http and
// https refused, and the question before a file of the same name is replaced.
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QDialog>
#include <QHostAddress>
#include <QLineEdit>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <utility>

#include "shell/dialogs/dialog_service.h"
#include "shell/dialogs/update_download.h"
#include "shell/menus.h"
#include "shell_test_support.h"

using namespace vorlan;

namespace {

// Answers the prompts from a queue (a null text or an empty queue: Cancel) and the questions
// from another (an empty queue: yes), and keeps every message shown and question asked.
class ScriptedDialogs : public DialogService {
public:
    QStringList answers;
    QStringList prompts;  // the text each prompt offered
    QStringList messages;
    QList<bool> confirmAnswers;
    QStringList questions;

    void message(QWidget*, const QString& title, const QString& text) override
    {
        messages << title + ": " + text;
    }
    bool confirm(QWidget*, const QString& title, const QString& text) override
    {
        questions << title + ": " + text;
        return confirmAnswers.isEmpty() || confirmAnswers.takeFirst();
    }
    std::optional<QString> prompt(QWidget*, const QString& title, const QString& label,
                                  const QString& initial) override
    {
        prompts << title + "/" + label + "/" + initial;
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        if (answer.isNull())
            return std::nullopt;
        return answer;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
};

class ScopedDialogs {
public:
    explicit ScopedDialogs(DialogService* service) : m_previous(setDialogs(service)) {}
    ~ScopedDialogs() { setDialogs(m_previous); }

private:
    DialogService* m_previous;
};

QByteArray archiveBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 300000; ++i)
        bytes.append(char('0' + i % 10));
    return bytes;
}

// One request per connection; the path decides the answer. It keeps the paths asked for.
class TinyHttpServer : public QObject {
public:
    QByteArrayList requested;
    // Where "/elsewhere.7z" redirects to.
    QByteArray elsewhere;

    TinyHttpServer()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    QString url(const QString& path) const
    {
        return QString("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

private:
    void answer(QTcpSocket* socket)
    {
        m_requests[socket] += socket->readAll();
        const QByteArray& request = m_requests[socket];
        if (!request.contains("\r\n\r\n"))
            return;
        // The query plays no part in the answer.
        const QByteArray path = request.split(' ').value(1).split('?').value(0);
        requested << path;
        const QByteArray body = archiveBytes();
        if (path == "/vorlan.7z" || path == "/moved.7z.final") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        } else if (path == "/moved.7z") {
            socket->write("HTTP/1.1 302 Found\r\nLocation: /moved.7z.final\r\nContent-Length: 0\r\n"
                          "Connection: close\r\n\r\n");
            socket->disconnectFromHost();
        } else if (path == "/loop.7z") {
            socket->write("HTTP/1.1 302 Found\r\nLocation: /loop.7z\r\nContent-Length: 0\r\n"
                          "Connection: close\r\n\r\n");
            socket->disconnectFromHost();
        } else if (path == "/nolength.7z") {
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        } else if (path == "/elsewhere.7z") {
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + elsewhere +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        } else if (path == "/silent.7z") {
            // Takes the request and never answers.
        } else if (path == "/stall.7z") {
            // Promises a megabyte, sends a little and then nothing more.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\nConnection: close\r\n\r\n" +
                          body.left(5000));
        } else {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_requests;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The names in a folder, to see that no temporary file is left behind.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class UpdateDownloadTest : public QObject {
    Q_OBJECT
private slots:
    void theAddressesFileNamePart()
    {
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org/x/vorlan.7z"), QString("vorlan.7z"));
        QCOMPARE(DownloadDialog::fileNamePart("C:\\files\\vorlan.7z"), QString("vorlan.7z"));
        QCOMPARE(DownloadDialog::fileNamePart("host:vorlan.7z"), QString("vorlan.7z"));
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org/x/"), QString());
        // The path alone: no query, no fragment, no percent escapes.
        QCOMPARE(DownloadDialog::fileNamePart("http://127.0.0.1:8000/small.txt?v=2"), QString("small.txt"));
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org/x/vorlan.7z#part2"), QString("vorlan.7z"));
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org/x/vorlan.7z?a=/b.7z#/c.7z"), QString("vorlan.7z"));
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org/x/my%20vorlan%2B1.7z"), QString("my vorlan+1.7z"));
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org/x/%E6%95%B0.7z"), QString::fromUtf8("数.7z"));
        // An escaped "/" or "\\" still separates: the name never leaves the folder.
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org/x/..%2F..%2Fvorlan.7z"), QString("vorlan.7z"));
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org/x/a%5Cvorlan.7z"), QString("vorlan.7z"));
        // A path that names no file, whatever the query says.
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org/x/?file=vorlan.7z"), QString());
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org"), QString());
        QCOMPARE(DownloadDialog::fileNamePart("https://a.org#vorlan.7z"), QString());
        QVERIFY(QString(LATEST_ARCHIVE_URL).startsWith("https://"));
        QVERIFY(QString(LATEST_ARCHIVE_URL).endsWith(".7z"));
    }

    void cancelAtTheFirstPromptDoesNothing()
    {
        QTemporaryDir folder;
        ScriptedDialogs answers;
        ScopedDialogs scoped(&answers);
        DownloadDialog dialog(nullptr, folder.path());
        dialog.runDownload();
        QCOMPARE(answers.prompts, QStringList{QString("Download/URL/") + LATEST_ARCHIVE_URL});
        QVERIFY(answers.messages.isEmpty());
        QVERIFY(entries(folder.path()).isEmpty());
    }

    void theHelpMenusDownloadPromptsForTheAddress()
    {
        std::unique_ptr<Vorlan> window;
        QVERIFY(test::openWindow(window));
        ScriptedDialogs answers;
        ScopedDialogs scoped(&answers);
        window->menus().downloadAction()->trigger();
        QCOMPARE(answers.prompts, QStringList{QString("Download/URL/") + LATEST_ARCHIVE_URL});
        QVERIFY(answers.messages.isEmpty());
    }

    void aSuccessfulDownloadLandsInTheFolder()
    {
        TinyHttpServer server;
        QTemporaryDir folder;
        ScriptedDialogs answers;
        answers.answers = {server.url("/vorlan.7z")};
        ScopedDialogs scoped(&answers);
        DownloadDialog dialog(nullptr, folder.path());
        qint64 lastTotal = 0;
        connect(&dialog, &DownloadDialog::progressed, this, [&](qint64, qint64 total) { lastTotal = total; });
        dialog.runDownload();
        QCOMPARE(answers.messages, QStringList{"Download: Vorlan\nhas been downloaded\nin folder " +
                                               QDir::toNativeSeparators(folder.path())});
        QCOMPARE(readFile(folder.filePath("vorlan.7z")), archiveBytes());
        QCOMPARE(entries(folder.path()), QStringList{"vorlan.7z"});
        QCOMPARE(lastTotal, qint64(archiveBytes().size()));
        QCOMPARE(dialog.progressWindow()->labelText(), QString("Downloading vorlan.7z"));
    }

    // The progress window exists and shows only while a transfer runs: not while the
    // prompt is open before the first attempt nor after one, and no timer of it is left
    // running to bring it up later (QProgressDialog's own shows it after some seconds).
    void theProgressWindowShowsOnlyDuringATransfer()
    {
        TinyHttpServer server;
        QTemporaryDir folder;
        std::unique_ptr<Vorlan> window;
        QVERIFY(test::openWindow(window));
        const auto progressShownOrPending = [] {
            QStringList found;
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(widget);
                if (progress == nullptr)
                    continue;
                if (progress->isVisible())
                    found << "shown";
                for (const QTimer* timer : progress->findChildren<QTimer*>())
                    if (timer->isActive())
                        found << "timer running";
            }
            return found.join(", ");
        };
        // A prompt that looks at the screen while it is open, then answers.
        class LookingDialogs final : public ScriptedDialogs {
        public:
            std::function<QString()> look;
            QStringList seen;
            std::optional<QString> prompt(QWidget* parent, const QString& title, const QString& label,
                                          const QString& initial) override
            {
                seen << "prompt: " + look();
                return ScriptedDialogs::prompt(parent, title, label, initial);
            }
            void message(QWidget* parent, const QString& title, const QString& text) override
            {
                seen << "message: " + look();
                ScriptedDialogs::message(parent, title, text);
            }
        };
        LookingDialogs answers;
        answers.look = progressShownOrPending;
        answers.answers = {server.url("/missing.7z"), server.url("/vorlan.7z")};
        ScopedDialogs scoped(&answers);
        DownloadDialog dialog(window.get(), folder.path());
        QStringList duringTransfer;
        connect(&dialog, &DownloadDialog::progressed, this, [&] {
            duringTransfer << (dialog.progressWindow()->isVisible() ? "shown" : "hidden");
        });
        dialog.runDownload();
        QCOMPARE(answers.seen, QStringList({"prompt: ", "message: ", "prompt: ", "message: "}));
        QVERIFY(!duringTransfer.isEmpty());
        QCOMPARE(duringTransfer.filter("hidden"), QStringList());
        QCOMPARE(progressShownOrPending(), QString());
        QCOMPARE(entries(folder.path()), QStringList{"vorlan.7z"});
    }

    // The file's name comes from the address's path: a redirect is followed, but the name
    // is the address's, and a query or a fragment stays out of it.
    void aRedirectIsFollowedAndTheNameIsTheAddressesPath()
    {
        TinyHttpServer server;
        QTemporaryDir folder;
        DownloadDialog dialog(nullptr, folder.path());
        QStringList names;
        for (const auto& [address, name] :
             {std::pair{"/moved.7z", "moved.7z"}, std::pair{"/vorlan.7z?v=2#top", "vorlan.7z"}}) {
            dialog.setUrl(server.url(address));
            QCOMPARE(dialog.attempt(), std::nullopt);
            names << name;
            QCOMPARE(entries(folder.path()), names);
            QCOMPARE(readFile(folder.filePath(name)), archiveBytes());
            QCOMPARE(dialog.path(), folder.filePath(name));
        }

        // A redirect that never ends stops after a few hops and is reported.
        dialog.setUrl(server.url("/loop.7z"));
        const std::optional<QString> failure = dialog.attempt();
        QVERIFY(failure.has_value());
        QVERIFY(!failure->isEmpty());
        QCOMPARE(entries(folder.path()), names);
    }

    void aBodyWithoutLengthShowsABusyBar()
    {
        TinyHttpServer server;
        QTemporaryDir folder;
        DownloadDialog dialog(nullptr, folder.path());
        bool busySeen = false;
        connect(&dialog, &DownloadDialog::progressed, this, [&](qint64, qint64 total) {
            if (total < 0 && dialog.progressWindow()->maximum() == 0)
                busySeen = true;
        });
        dialog.setUrl(server.url("/nolength.7z"));
        QCOMPARE(dialog.attempt(), std::nullopt);
        QVERIFY(busySeen);
        QCOMPARE(readFile(folder.filePath("nolength.7z")), archiveBytes());
    }

    void aFailureReportsWhyKeepsTheOldFileAndPromptsAgain()
    {
        TinyHttpServer server;
        QTemporaryDir folder;
        writeFile(folder.filePath("missing.7z"), "the user's own file");
        ScriptedDialogs answers;
        answers.answers = {server.url("/missing.7z")};
        ScopedDialogs scoped(&answers);
        DownloadDialog dialog(nullptr, folder.path());
        dialog.runDownload();
        QCOMPARE(answers.messages, QStringList{"Download: Download has failed.\n404 Not Found"});
        // The prompt came back with the address as last entered.
        QCOMPARE(answers.prompts.size(), 2);
        QCOMPARE(answers.prompts.last(), "Download/URL/" + server.url("/missing.7z"));
        QCOMPARE(readFile(folder.filePath("missing.7z")), QByteArray("the user's own file"));
        QCOMPARE(entries(folder.path()), QStringList{"missing.7z"});
    }

    void cancelInTheMiddleAbortsAndKeepsTheOldFile()
    {
        TinyHttpServer server;
        QTemporaryDir folder;
        writeFile(folder.filePath("stall.7z"), "older version");
        DownloadDialog dialog(nullptr, folder.path());
        connect(&dialog, &DownloadDialog::progressed, this, [&](qint64 loaded, qint64) {
            // The user presses the progress window's Cancel button.
            if (loaded > 0)
                if (auto* cancel = dialog.progressWindow()->findChild<QPushButton*>())
                    cancel->click();
        });
        dialog.setUrl(server.url("/stall.7z"));
        QCOMPARE(dialog.attempt(), std::optional<QString>("connection was aborted"));
        QCOMPARE(readFile(folder.filePath("stall.7z")), QByteArray("older version"));
        QCOMPARE(entries(folder.path()), QStringList{"stall.7z"});
    }

    void noServerIsAFailureWithTheReason()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath("vorlan.7z"), "kept");
        // A port nobody listens on: take one from a server and close it.
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        DownloadDialog dialog(nullptr, folder.path());
        dialog.setUrl(QString("http://127.0.0.1:%1/vorlan.7z").arg(port));
        const std::optional<QString> failure = dialog.attempt();
        QVERIFY(failure.has_value());
        QVERIFY(failure->contains("refused", Qt::CaseInsensitive));
        QCOMPARE(readFile(folder.filePath("vorlan.7z")), QByteArray("kept"));
    }

    // Qt's own prompt opens with the keyboard in the address field and its text selected,
    // so that what the user types replaces the offered address.
    void theRealPromptTakesTheKeyboardWithTheAddressSelected()
    {
        std::unique_ptr<Vorlan> window;
        QVERIFY(test::openWindow(window));
        QtDialogService qtDialogs;
        QString focused;
        QString selected;
        QTimer::singleShot(0, window.get(), [&] {
            // Once the prompt is open, the keys go where the focus is.
            const bool activated = QTest::qWaitFor([] { return QApplication::activeWindow() == QApplication::activeModalWidget(); }, 1000);
            if (!activated)
                return;
            QWidget* field = QApplication::focusWidget();
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                focused = edit->window()->windowTitle();
                selected = edit->selectedText();
            }
            if (field == nullptr || QApplication::activeModalWidget() == nullptr)
                return;
            QTest::keyClicks(field, "https://example.org/v.7z");
            QTest::keyClick(field, Qt::Key_Return);
        });
        // Closes the prompt should the typed keys have gone elsewhere.
        QTimer::singleShot(2000, window.get(), [] {
            for (QWidget* open : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(open); dialog && dialog->isVisible())
                    dialog->reject();
        });
        const std::optional<QString> typed =
            qtDialogs.prompt(window.get(), "Download", "URL", LATEST_ARCHIVE_URL);
        QCOMPARE(focused, QString("Download"));
        QCOMPARE(selected, QString(LATEST_ARCHIVE_URL));
        QCOMPARE(typed, std::optional<QString>("https://example.org/v.7z"));
    }

    void anAddressNamingNoFileOrAnUnwritableTargetFails()
    {
        TinyHttpServer server;
        QTemporaryDir folder;
        DownloadDialog dialog(nullptr, folder.path());
        // A path that names no file, whatever the query says.
        for (const char* path : {"/", "/x/.", "/x/..", "/?file=vorlan.7z"}) {
            dialog.setUrl(server.url(path));
            const std::optional<QString> failure = dialog.attempt();
            QVERIFY2(failure.has_value(), path);
            QVERIFY(failure->startsWith("the address names no file"));
        }
        QVERIFY(entries(folder.path()).isEmpty());

        // The target folder lies under a file, so it cannot be created.
        writeFile(folder.filePath("plain"), "x");
        DownloadDialog blocked(nullptr, folder.filePath("plain/sub"));
        blocked.setUrl(server.url("/vorlan.7z"));
        const std::optional<QString> failure = blocked.attempt();
        QVERIFY(failure.has_value());
        QVERIFY(failure->contains("cannot be created"));
    }

    // While the server keeps silent, the user stops the transfer from the progress window:
    // Escape, its close button, or Cancel. The input comes once the transfer waits again, so
    // that the wait itself has to take it. Keys meant for the main window meanwhile go
    // nowhere: the progress window is modal.
    void aStalledTransferStopsAtTheUsersWord_data()
    {
        QTest::addColumn<QString>("way");
        for (const char* way : {"Escape", "close", "Cancel"})
            QTest::newRow(way) << QString(way);
    }

    void aStalledTransferStopsAtTheUsersWord()
    {
        QFETCH(QString, way);
        TinyHttpServer server;
        QTemporaryDir folder;
        writeFile(folder.filePath("stall.7z"), "older version");
        std::unique_ptr<Vorlan> window;
        QVERIFY(test::openWindow(window));
        window->commandEditor()->setFocus();
        DownloadDialog dialog(window.get(), folder.path());
        bool acting = false;
        QString modal;
        connect(&dialog, &DownloadDialog::progressed, this, [&](qint64 loaded, qint64) {
            if (loaded == 0 || std::exchange(acting, true))
                return;
            QTimer::singleShot(0, &dialog, [&] {
                QProgressDialog* progress = dialog.progressWindow();
                modal = QApplication::activeModalWidget() == progress ? "the progress window" : "another";
                for (const char key : QByteArray("k=1"))
                    QTest::keyClick(window->windowHandle(), key);
                if (way == "Escape")
                    QTest::keyClick(progress, Qt::Key_Escape);
                else if (way == "close")
                    progress->close();
                else
                    progress->findChild<QPushButton*>()->click();
            });
        });
        dialog.setUrl(server.url("/stall.7z"));
        QCOMPARE(dialog.attempt(), std::optional<QString>("connection was aborted"));
        QCOMPARE(test::editorText(*window), std::string());
        QCOMPARE(modal, QString("the progress window"));
        QVERIFY(!dialog.progressWindow()->isVisible());
        QCOMPARE(readFile(folder.filePath("stall.7z")), QByteArray("older version"));
        QCOMPARE(entries(folder.path()), QStringList{"stall.7z"});
    }

    // A server that stops sending, or never answers, ends the transfer after the stall
    // timeout with a reason of its own; the old file stays.
    void aSilentServerEndsTheTransfer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("silent after some data") << "stall.7z";
        QTest::newRow("never answers") << "silent.7z";
    }

    void aSilentServerEndsTheTransfer()
    {
        QFETCH(QString, name);
        TinyHttpServer server;
        QTemporaryDir folder;
        writeFile(folder.filePath(name), "older version");
        ScriptedDialogs answers;
        answers.answers = {server.url("/" + name)};
        ScopedDialogs scoped(&answers);
        DownloadDialog dialog(nullptr, folder.path());
        dialog.setStallTimeout(std::chrono::milliseconds(50));
        dialog.runDownload();
        QCOMPARE(answers.messages,
                 QStringList{"Download: Download has failed.\nthe server sent nothing for 0.05 seconds"});
        QCOMPARE(answers.prompts.size(), 2);
        QCOMPARE(readFile(folder.filePath(name)), QByteArray("older version"));
        QCOMPARE(entries(folder.path()), QStringList{name});
    }

    // Only http and https are fetched; any other address fails at once and writes nothing.
    void anAddressOtherThanHttpIsRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("file in capitals") << "FILE:///etc/passwd";
        QTest::newRow("data") << "data:text/plain,hello";
        QTest::newRow("ftp") << "ftp://127.0.0.1/vorlan.7z";
        QTest::newRow("no scheme") << "127.0.0.1/vorlan.7z";
        QTest::newRow("host and port") << "localhost:8000/vorlan.7z";
    }

    void anAddressOtherThanHttpIsRefused()
    {
        QFETCH(QString, address);
        QTemporaryDir folder;
        ScriptedDialogs answers;
        answers.answers = {address};
        ScopedDialogs scoped(&answers);
        DownloadDialog dialog(nullptr, folder.path());
        dialog.runDownload();
        QCOMPARE(answers.messages, QStringList{"Download: Download has failed.\nthe address is not an http or "
                                               "https address: " + address});
        QCOMPARE(answers.prompts.last(), "Download/URL/" + address);
        QVERIFY(answers.questions.isEmpty());
        QVERIFY(entries(folder.path()).isEmpty());
    }

    // The scheme is no matter of case, and a redirect to another kind of address is not
    // followed into the file.
    void httpInAnyCaseIsFetchedButNoRedirectToAFile()
    {
        TinyHttpServer server;
        QTemporaryDir folder;
        DownloadDialog dialog(nullptr, folder.path());
        dialog.setUrl(server.url("/vorlan.7z").replace("http:", "HTTP:"));
        QCOMPARE(dialog.attempt(), std::nullopt);
        QCOMPARE(readFile(folder.filePath("vorlan.7z")), archiveBytes());

        writeFile(folder.filePath("secret"), "not to be copied");
        server.elsewhere = QUrl::fromLocalFile(folder.filePath("secret")).toEncoded();
        dialog.setUrl(server.url("/elsewhere.7z"));
        // Not followed: the redirect itself is the answer, outside 200 to 299.
        QCOMPARE(dialog.attempt(), std::optional<QString>("302 Found"));
        QCOMPARE(entries(folder.path()), QStringList({"secret", "vorlan.7z"}));
    }

    // A file of the same name is replaced only when the user says so; else it stays as it
    // was, nothing is fetched, the user is told, and the prompt comes back.
    void anExistingFileIsReplacedOnlyWhenTheUserAgrees_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    void anExistingFileIsReplacedOnlyWhenTheUserAgrees()
    {
        QFETCH(bool, replace);
        TinyHttpServer server;
        QTemporaryDir folder;
        const QString target = folder.filePath("vorlan.7z");
        const QString shown = QDir::toNativeSeparators(target);
        writeFile(target, "the user's own file");
        ScriptedDialogs answers;
        answers.answers = {server.url("/vorlan.7z")};
        answers.confirmAnswers = {replace};
        ScopedDialogs scoped(&answers);
        DownloadDialog dialog(nullptr, folder.path());
        dialog.runDownload();
        QCOMPARE(answers.questions, QStringList{"Download: " + shown + " already exists.\nDo you want to replace it?"});
        if (replace) {
            QCOMPARE(answers.messages, QStringList{"Download: Vorlan\nhas been downloaded\nin folder " +
                                                   QDir::toNativeSeparators(folder.path())});
            QCOMPARE(answers.prompts.size(), 1);
            QCOMPARE(server.requested, QByteArrayList{"/vorlan.7z"});
            QCOMPARE(readFile(target), archiveBytes());
        } else {
            QCOMPARE(answers.messages, QStringList{"Download: " + shown + " already exists and was kept."});
            QCOMPARE(answers.prompts, QStringList({QString("Download/URL/") + LATEST_ARCHIVE_URL,
                                                   "Download/URL/" + server.url("/vorlan.7z")}));
            QCOMPARE(server.requested, QByteArrayList());
            QCOMPARE(readFile(target), QByteArray("the user's own file"));
        }
        QCOMPARE(entries(folder.path()), QStringList{"vorlan.7z"});
    }
};

VORLAN_SHELL_TEST(UpdateDownloadTest);

#include "update_download_test.moc"
