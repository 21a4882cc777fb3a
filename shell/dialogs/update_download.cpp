#include "shell/dialogs/update_download.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <limits>

#include "shell/dialogs/dialog_service.h"

namespace vorlan {

namespace {

const char* const DOWNLOAD_TITLE = "Download";
const char* const URL_LABEL = "URL";
const char* const FAILED_TEXT = "Download has failed.";
const char* const ABORTED_TEXT = "connection was aborted";

// The reason a stalled transfer fails with: "the server sent nothing for 60 seconds".
QString stallText(std::chrono::milliseconds timeout)
{
    return QString("the server sent nothing for %1 seconds").arg(double(timeout.count()) / 1000.0);
}

QString defaultFolder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty())
        return downloads;
    return QDir(QDir::homePath()).filePath("downloads");
}

}  // namespace

DownloadDialog::DownloadDialog(QWidget* parent, const QString& folder)
    : m_parent(parent)
    , m_url(LATEST_ARCHIVE_URL)
    , m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_stall.setSingleShot(true);
    m_stall.setInterval(DOWNLOAD_STALL_TIMEOUT);
    connect(&m_stall, &QTimer::timeout, this, [this] {
        if (m_reply == nullptr || m_reply->isFinished())
            return;
        m_abortReason = stallText(m_stall.intervalAsDuration());
        m_reply->abort();
    });
}

DownloadDialog::~DownloadDialog()
{
    delete m_progress;
}

void DownloadDialog::openProgressWindow(const QString& name)
{
    if (m_progress == nullptr) {
        // Made only when the first transfer starts: QProgressDialog starts a timer in its
        // constructor that shows it after its minimum duration, over whatever is open then.
        m_progress = new QProgressDialog(m_parent);
        m_progress->setObjectName("downloadProgress");
        m_progress->setWindowTitle(DOWNLOAD_TITLE);
        m_progress->setWindowModality(Qt::ApplicationModal);
        m_progress->setMinimumDuration(0);
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        // Cancel in the progress window aborts the transfer under way.
        connect(m_progress, &QProgressDialog::canceled, this, [this] {
            if (m_reply)
                m_reply->abort();
        });
    }
    // reset() stops the timer; the window is shown here and now.
    m_progress->reset();
    m_progress->setRange(0, 0);
    m_progress->setLabelText("Downloading " + name);
    m_progress->show();
}

void DownloadDialog::closeProgressWindow()
{
    if (m_progress == nullptr)
        return;
    // Stops the show timer too, so that the window does not come back over the message or
    // the prompt that follows; the label stays as it was.
    m_progress->reset();
    m_progress->hide();
}

QString DownloadDialog::fileNamePart(const QString& url)
{
    // The path alone, without query and fragment, its percent escapes decoded; the name
    // is what follows its last "/", "\" or ":" (also any that stood escaped).
    const QString path = QUrl(url).path(QUrl::FullyDecoded);
    const qsizetype cut = std::max({path.lastIndexOf('/'), path.lastIndexOf('\\'), path.lastIndexOf(':')});
    return path.mid(cut + 1);
}

void DownloadDialog::runDownload()
{
    std::optional<QString> edited = dialogs().prompt(m_parent, DOWNLOAD_TITLE, URL_LABEL, m_url);
    while (edited) {
        m_url = *edited;
        if (mayReplaceTarget()) {
            const std::optional<QString> failure = attempt();
            if (!failure) {
                dialogs().message(m_parent, DOWNLOAD_TITLE,
                                  QString("Vorlan\nhas been downloaded\nin folder %1")
                                      .arg(QDir::toNativeSeparators(m_folder)));
                return;
            }
            dialogs().message(m_parent, DOWNLOAD_TITLE, QString("%1\n%2").arg(FAILED_TEXT, *failure));
        }
        edited = dialogs().prompt(m_parent, DOWNLOAD_TITLE, URL_LABEL, m_url);
    }
}

bool DownloadDialog::mayReplaceTarget()
{
    // An address that is refused is not fetched, so it replaces nothing either.
    const QString target = QDir::toNativeSeparators(targetPath());
    if (refusal() || !QFileInfo::exists(target))
        return true;
    // The question of the file dialogs when they save over a file.
    if (dialogs().confirm(m_parent, DOWNLOAD_TITLE, QString("%1 already exists.\nDo you want to replace it?").arg(target)))
        return true;
    dialogs().message(m_parent, DOWNLOAD_TITLE, QString("%1 already exists and was kept.").arg(target));
    return false;
}

QString DownloadDialog::targetPath() const
{
    return QDir(m_folder).filePath(fileNamePart(m_url));
}

std::optional<QString> DownloadDialog::refusal() const
{
    // Other kinds of address (file:, data:, ftp:, none at all) would copy whatever they name.
    const QString scheme = QUrl(m_url).scheme();
    if (scheme.compare("http", Qt::CaseInsensitive) != 0 && scheme.compare("https", Qt::CaseInsensitive) != 0)
        return QString("the address is not an http or https address: %1").arg(m_url);
    const QString name = fileNamePart(m_url);
    // A decoded "%00" cannot stand in a file name either.
    if (name.isEmpty() || name == "." || name == ".." || name.contains(QChar(0)))
        return QString("the address names no file: %1").arg(m_url);
    return std::nullopt;
}

std::optional<QString> DownloadDialog::attempt()
{
    m_loaded = 0;
    m_abortReason.clear();
    m_out.reset();
    m_path = targetPath();
    if (const std::optional<QString> refused = refusal())
        return refused;

    openProgressWindow(fileNamePart(m_url));

    QNetworkRequest request{QUrl(m_url)};
    request.setMaximumRedirectsAllowed(MAX_DOWNLOAD_REDIRECTS);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadDialog::onDownloadContent);
    // Qt holds back its own progress signal for the first tenth of a second and while data
    // stalls, so the window follows the headers and the chunks themselves.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { onDownloadProgress(m_loaded, contentLength()); });
    // Whatever the server sends shows that it is still there.
    connect(m_reply, &QNetworkReply::metaDataChanged, &m_stall, qOverload<>(&QTimer::start));
    connect(m_reply, &QNetworkReply::redirected, &m_stall, qOverload<>(&QTimer::start));
    connect(m_reply, &QNetworkReply::readyRead, &m_stall, qOverload<>(&QTimer::start));
    QEventLoop wait;
    connect(m_reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // The user's input is taken while the transfer waits, so that Cancel, Escape and the
    // window's close button stop it however long the server keeps silent; the progress
    // window is application modal, so the main window takes none meanwhile.
    if (!m_reply->isFinished()) {
        m_stall.start();
        wait.exec();
        m_stall.stop();
    }
    onDownloadContent();  // whatever arrived with the end of the transfer
    closeProgressWindow();

    std::optional<QString> failure;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !successStatus())
        failure = QString("%1 %2").arg(status.toInt()).arg(
            m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    else if (!m_abortReason.isEmpty())
        failure = m_abortReason;
    else if (m_reply->error() == QNetworkReply::OperationCanceledError)
        failure = QString(ABORTED_TEXT);
    else if (m_reply->error() != QNetworkReply::NoError)
        failure = m_reply->errorString();

    if (!failure) {
        // An empty body still leaves the (empty) file behind.
        if (!m_out)
            onDownloadContent();
        if (m_out && !m_out->commit())
            failure = QString("%1: %2").arg(QDir::toNativeSeparators(m_path), m_out->errorString());
    }
    if (failure && m_out)
        m_out->cancelWriting();
    m_out.reset();
    m_reply->deleteLater();
    m_reply = nullptr;
    return failure;
}

bool DownloadDialog::successStatus() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Addresses without HTTP status (file:, data:) count as a success of the transfer.
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() <= 299);
}

void DownloadDialog::onDownloadContent()
{
    if (!m_reply || !m_reply->isOpen() || !successStatus() || !m_abortReason.isEmpty())
        return;
    const QByteArray chunk = m_reply->readAll();
    m_loaded += chunk.size();
    if (!m_out) {
        // Opened at the first chunk, in the target's folder, so that the rename that ends a
        // successful transfer stays on one file system.
        if (!QDir().mkpath(m_folder)) {
            m_abortReason = QString("%1: the folder cannot be created").arg(QDir::toNativeSeparators(m_folder));
            m_reply->abort();
            return;
        }
        m_out = std::make_unique<QSaveFile>(m_path);
        if (!m_out->open(QIODevice::WriteOnly)) {
            m_abortReason = QString("%1: %2").arg(QDir::toNativeSeparators(m_path), m_out->errorString());
            m_out.reset();
            m_reply->abort();
            return;
        }
    }
    if (!chunk.isEmpty() && m_out->write(chunk) != chunk.size()) {
        m_abortReason = QString("%1: %2").arg(QDir::toNativeSeparators(m_path), m_out->errorString());
        m_reply->abort();
        return;
    }
    if (!chunk.isEmpty())
        onDownloadProgress(m_loaded, contentLength());
}

qint64 DownloadDialog::contentLength() const
{
    const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
    return length.isValid() ? length.toLongLong() : -1;
}

void DownloadDialog::onDownloadProgress(qint64 received, qint64 total)
{
    if (total < 0) {
        // No content length: a busy bar.
        m_progress->setRange(0, 0);
        m_progress->setLabelText("Receiving data");
    } else {
        m_progress->setLabelText("Downloading " + fileNamePart(m_url));
        // The bar counts in ints; long transfers count in units of 1/1,000,000.
        const bool scaled = total > std::numeric_limits<int>::max();
        const qint64 done = std::min(received, total);
        m_progress->setRange(0, scaled ? 1000000 : int(total));
        m_progress->setValue(scaled ? int(done * 1000000 / total) : int(done));
    }
    emit progressed(received, total);
}

void downloadLatest(QWidget* parent)
{
    DownloadDialog dialog(parent);
    dialog.runDownload();
}

}  // namespace vorlan
