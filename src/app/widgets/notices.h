// Message boxes and modal windows go through here, so tests can record them
// instead of blocking.
#pragma once

#include <QString>

class QDialog;

namespace rmt {

class Notices {
public:
    virtual ~Notices() = default;
    // A modal message box with the text, the title and an OK button; returns
    // after the user closed it.
    virtual void message(const QString& text, const QString& title) = 0;
    // Shows a window modally over the main window; returns when it is closed.
    virtual void showModal(QDialog& window) = 0;
    // A modal question with the text, the title, OK and Cancel; true for OK.
    virtual bool confirm(const QString& text, const QString& title) = 0;
    // A modal question with two answers, the first the default; true for it.
    // confirm() unless overridden.
    virtual bool choose(const QString& text, const QString& title, const QString& first,
                        const QString& second);
    // A modal file window: the file chosen to read, or the name to write
    // (`forWriting`); `filter` as Qt's file windows take it. Empty when the
    // user cancelled.
    virtual QString chooseFile(const QString& title, const QString& filter, bool forWriting) = 0;
    // A modal file window for the name to write, `suggested` filled in;
    // empty when the user cancelled. Callers go through chooseSaveFile();
    // chooseFile() unless overridden.
    virtual QString chooseSaveFile(const QString& title, const QString& filter,
                                   const QString& suggested);
};

// The real one: QMessageBox, QDialog::exec and QFileDialog.
class ModalNotices : public Notices {
public:
    void message(const QString& text, const QString& title) override;
    void showModal(QDialog& window) override;
    bool confirm(const QString& text, const QString& title) override;
    bool choose(const QString& text, const QString& title, const QString& first,
                const QString& second) override;
    QString chooseFile(const QString& title, const QString& filter, bool forWriting) override;
    QString chooseSaveFile(const QString& title, const QString& filter,
                           const QString& suggested) override;
};

} // namespace rmt
