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
};

// The real one: QMessageBox and QDialog::exec.
class ModalNotices : public Notices {
public:
    void message(const QString& text, const QString& title) override;
    void showModal(QDialog& window) override;
    bool confirm(const QString& text, const QString& title) override;
};

} // namespace rmt
