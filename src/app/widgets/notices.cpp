#include "app/widgets/notices.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace rmt {

bool Notices::choose(const QString& text, const QString& title, const QString&, const QString&) {
    return confirm(text, title);
}

QString Notices::chooseSaveFile(const QString& title, const QString& filter, const QString&) {
    return chooseFile(title, filter, true);
}

void ModalNotices::message(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void ModalNotices::showModal(QDialog& window) { window.exec(); }

bool ModalNotices::confirm(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Cancel);
    // The list of items is wide; a fixed-pitch font keeps its columns.
    box.setStyleSheet(QStringLiteral("QLabel { font-family: monospace; }"));
    return box.exec() == QMessageBox::Ok;
}

bool ModalNotices::choose(const QString& text, const QString& title, const QString& first,
                          const QString& second) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QAbstractButton* one = box.addButton(first, QMessageBox::AcceptRole);
    box.addButton(second, QMessageBox::RejectRole);
    box.setDefaultButton(static_cast<QPushButton*>(one));
    box.exec();
    return box.clickedButton() == one;
}

QString ModalNotices::chooseFile(const QString& title, const QString& filter, bool forWriting) {
    QWidget* parent = QApplication::activeWindow();
    return forWriting ? QFileDialog::getSaveFileName(parent, title, {}, filter)
                      : QFileDialog::getOpenFileName(parent, title, {}, filter);
}

QString ModalNotices::chooseSaveFile(const QString& title, const QString& filter,
                                     const QString& suggested) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggested, filter);
}

} // namespace rmt
