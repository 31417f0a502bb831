#pragma once

#include "ui/common/UiServices.h"

#include <QStringList>
#include <QUrl>

#include <functional>

#include <deque>
#include <vector>

namespace gw::test {

// Answers message boxes and file dialogs from a script and records what
// was asked. Installed for its lifetime.
template <typename T> std::optional<T> next(std::deque<std::optional<T>> &queue);

class ScriptedUiServices : public UiServices
{
public:
    ScriptedUiServices() { UiServices::install(this); }
    ~ScriptedUiServices() override { UiServices::install(nullptr); }

    std::deque<MessageAnswer> answers; // default: Ok / No
    std::deque<std::optional<QString>> chosenFiles; // default: cancelled
    std::deque<std::optional<QString>> chosenFolders; // default: cancelled
    std::vector<QString> folderTitles;
    std::deque<std::optional<QColor>> chosenColors;
    std::vector<QColor> colorDialogInitials; // the colour each colour dialog opened on
    std::deque<std::optional<QFont>> chosenFonts;
    std::vector<MessageRequest> messages;
    std::vector<FileDialogRequest> dialogs;
    // The page set-up dialog: what it does to the printer and whether it is
    // confirmed (default: cancelled, nothing changed).
    std::function<bool(QPrinter &)> pageSetup;
    int pageSetupCount = 0;
    // The print dialog: what it does to the printer (a test points it at a
    // PDF file) and whether it is confirmed (default: cancelled).
    std::function<bool(QPrinter &)> print;
    int printDialogCount = 0;
    std::vector<QUrl> openedUrls; // nothing is opened

    MessageAnswer message(QWidget *, const MessageRequest &request) override
    {
        messages.push_back(request);
        if (answers.empty())
            return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> folderDialog(QWidget *, const QString &title, const QString &) override
    {
        folderTitles.push_back(title);
        if (chosenFolders.empty())
            return std::nullopt;
        std::optional<QString> f;
        f.swap(chosenFolders.front());
        chosenFolders.pop_front();
        return f;
    }
    std::optional<QColor> colorDialog(QWidget *, const QColor &initial) override
    {
        colorDialogInitials.push_back(initial);
        return next(chosenColors);
    }
    std::optional<QFont> fontDialog(QWidget *, const QFont &) override { return next(chosenFonts); }
    bool pageSetupDialog(QWidget *, QPrinter &printer) override
    {
        ++pageSetupCount;
        return pageSetup ? pageSetup(printer) : false;
    }
    bool printDialog(QWidget *, QPrinter &printer) override
    {
        ++printDialogCount;
        return print ? print(printer) : false;
    }
    bool openUrl(const QUrl &url) override
    {
        openedUrls.push_back(url);
        return true;
    }
    std::optional<QString> fileDialog(QWidget *, const FileDialogRequest &request) override
    {
        dialogs.push_back(request);
        if (chosenFiles.empty())
            return std::nullopt;
        // Swapped out rather than copied: GCC 12 takes the copy of an
        // engaged optional<QString> for a read of uninitialised bytes.
        std::optional<QString> f;
        f.swap(chosenFiles.front());
        chosenFiles.pop_front();
        return f;
    }
};

template <typename T> std::optional<T> next(std::deque<std::optional<T>> &queue)
{
    if (queue.empty())
        return std::nullopt;
    auto value = queue.front();
    queue.pop_front();
    return value;
}

} // namespace gw::test
