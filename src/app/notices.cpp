#include "app/notices.h"

#include <QApplication>
#include <QDialog>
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

} // namespace rmt
