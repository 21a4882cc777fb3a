#pragma once
// The Help menu's "Download": fetches the latest program archive into the user's Downloads
// folder, with a prompt for the address, a progress window that can cancel, and a message
// for success or failure. The file is streamed into a temporary file beside the target and
// renamed over it only when the whole transfer succeeded, so a failed attempt never touches
// a file the user already had; a file of the same name is replaced only when the user agrees.
// Only http and https addresses are fetched.
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

class QNetworkReply;
class QProgressDialog;
class QSaveFile;
class QWidget;

namespace vorlan {

// The address the prompt offers first.
inline constexpr const char* LATEST_ARCHIVE_URL =
    "https://downloads.vorlan.org/releases/latest/vorlan-latest-debian12.7z";

// At most this many redirects are followed, and never from https to http.
inline constexpr int MAX_DOWNLOAD_REDIRECTS = 5;

// A transfer that receives nothing (no headers, no data) for this long fails.
inline constexpr std::chrono::milliseconds DOWNLOAD_STALL_TIMEOUT = std::chrono::seconds(60);

class DownloadDialog : public QObject {
    Q_OBJECT
public:
    // `folder` is where the file goes; empty means the user's Downloads folder (or
    // "downloads" in the home folder when the system names none).
    explicit DownloadDialog(QWidget* parent, const QString& folder = QString());
    ~DownloadDialog() override;

    // Prompt, attempt, and report, until a download succeeds or the prompt is cancelled.
    // A file of the same name in the folder is replaced only when the user agrees; else it
    // is kept, the user is told so, and the prompt comes back.
    void runDownload();

    // One attempt at `url()`: nothing on success, else the reason shown to the user. It
    // replaces a file of the same name when it succeeds; whether it may is asked before.
    std::optional<QString> attempt();

    // How long a transfer may wait for the server to send anything.
    void setStallTimeout(std::chrono::milliseconds timeout) { m_stall.setInterval(timeout); }

    const QString& url() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }
    // The folder the file goes to and the full path of the target of the last attempt.
    const QString& folder() const { return m_folder; }
    const QString& path() const { return m_path; }
    // The progress window; nullptr until the first transfer starts. It is shown only while a
    // transfer runs.
    QProgressDialog* progressWindow() const { return m_progress; }

    // The file name an address names: the part of its path (no query, no fragment, percent
    // escapes decoded) after the last "/", "\" or ":"; empty when the path ends in one.
    static QString fileNamePart(const QString& url);

signals:
    // Bytes received so far and the content length (negative when the server gives none).
    void progressed(qint64 loaded, qint64 total);

private:
    // Why `url()` is not fetched at all (not an http or https address, no file name), or
    // nothing when it may be.
    std::optional<QString> refusal() const;
    // The user's answer when the target of `url()` exists: false when the user keeps it.
    bool mayReplaceTarget();
    // The file a download of `url()` writes.
    QString targetPath() const;
    // Makes the progress window at the first transfer and shows it for a transfer.
    void openProgressWindow(const QString& name);
    // Hides it and stops its show timer.
    void closeProgressWindow();
    void onDownloadContent();
    void onDownloadProgress(qint64 received, qint64 total);
    bool successStatus() const;
    // The length the server announced, or -1.
    qint64 contentLength() const;

    QWidget* m_parent;
    QNetworkAccessManager m_network;
    QProgressDialog* m_progress = nullptr;
    QNetworkReply* m_reply = nullptr;
    std::unique_ptr<QSaveFile> m_out;
    // Ends a transfer during which the server sent nothing for its interval.
    QTimer m_stall;
    // Why this side aborted the transfer (the file could not be written, the server sent
    // nothing); empty when it did not.
    QString m_abortReason;
    qint64 m_loaded = 0;
    QString m_url;
    QString m_folder;
    QString m_path;
};

// The Help menu's action.
void downloadLatest(QWidget* parent);

}  // namespace vorlan
