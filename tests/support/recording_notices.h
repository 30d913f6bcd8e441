// Records message boxes and modal windows instead of blocking on them.
#pragma once

#include "app/widgets/notices.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

namespace rmt::test {

struct RecordedMessage {
    QString text;
    QString title;
    bool operator==(const RecordedMessage&) const = default;
};

class RecordingNotices : public Notices {
public:
    void message(const QString& text, const QString& title) override {
        messages.append({text, title});
        if (whileOpen)
            whileOpen(); // what happens while the user reads the box
    }
    void showModal(QDialog& window) override {
        modalWindows.append(window.objectName());
    }
    // Questions are kept apart from the message boxes, answered by `answer`.
    bool confirm(const QString& text, const QString& title) override {
        questions.append({text, title});
        return answer;
    }

    // File windows are answered by `fileAnswer` (empty: cancelled).
    QString chooseFile(const QString& title, const QString&, bool forWriting) override {
        fileQuestions.append({title, forWriting ? QStringLiteral("write") : QStringLiteral("read")});
        return fileAnswer;
    }

    // Recorded as chooseFile's writes are, with the name suggested.
    QString chooseSaveFile(const QString& title, const QString& filter,
                           const QString& suggested) override {
        suggestedNames.append(suggested);
        return chooseFile(title, filter, true);
    }

    QList<RecordedMessage> messages;
    QList<RecordedMessage> questions;
    bool answer = true;
    QStringList modalWindows;
    QList<RecordedMessage> fileQuestions; // the title, and "read" or "write"
    QString fileAnswer;
    QStringList suggestedNames; // of each save dialog
    std::function<void()> whileOpen;
};

} // namespace rmt::test
