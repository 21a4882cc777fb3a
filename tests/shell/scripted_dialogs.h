/*
 * Each override returns at once from preset fields, and the open and save choosers share one
 * answer queue and one request log, so a test must queue files in the order the choosers will
 * appear.
 */
#pragma once
// A dialog service whose answers a test gives beforehand; it records every dialog asked
// for. Installed for its lifetime.
#include <QString>
#include <deque>
#include <vector>

#include "shell/dialogs/dialog_service.h"

namespace vorlan::test {

class ScriptedDialogs final : public DialogService {
public:
    struct FileRequest {
        QString title;
        QString folder;
        QString filter;
        QString defaultSuffix;
    };

    ScriptedDialogs() : m_previous(setDialogs(this)) {}
    // Puts back the service found at construction, so nested instances must end in reverse order.
    ~ScriptedDialogs() override { setDialogs(m_previous); }
    // A copy's destructor would restore the previous service a second time.
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void message(QWidget*, const QString&, const QString& text) override { messages.push_back(text); }
    bool confirm(QWidget*, const QString&, const QString& text) override
    {
        questions.push_back(text);
        return confirmAnswer;
    }
    std::optional<QString> prompt(QWidget*, const QString&, const QString&, const QString&) override
    {
        // No text can be queued for prompts; each one comes back as cancelled.
        return std::nullopt;
    }
    QString openFileName(QWidget*, const QString& title, const QString& folder, const QString& filter) override
    {
        fileRequests.push_back({title, folder, filter, QString()});
        return nextFile();
    }
    QString saveFileName(QWidget*, const QString& title, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override
    {
        fileRequests.push_back({title, folder, filter, defaultSuffix});
        return nextFile();
    }

    // The files the next choosers answer, in order; an empty text, or none left, cancels.
    std::deque<QString> files;
    // Not used up by a question: it answers each one until the test changes it.
    bool confirmAnswer = true;
    std::vector<QString> messages;
    std::vector<QString> questions;
    std::vector<FileRequest> fileRequests;

private:
    QString nextFile()
    {
        if (files.empty())
            return QString();
        // Copied first, because pop_front() destroys the element front() refers to.
        const QString file = files.front();
        files.pop_front();
        return file;
    }

    // Declared last so that the queue and logs already exist when setDialogs() publishes this
    // object.
    DialogService* m_previous;
};

}  // namespace vorlan::test
