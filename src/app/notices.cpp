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

} // namespace rmt
