#include "app/widgets/notices.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace rmt {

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

QString ModalNotices::chooseFile(const QString& title, const QString& filter, bool forWriting) {
    QWidget* parent = QApplication::activeWindow();
    return forWriting ? QFileDialog::getSaveFileName(parent, title, {}, filter)
                      : QFileDialog::getOpenFileName(parent, title, {}, filter);
}

} // namespace rmt
