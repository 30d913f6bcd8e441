#include "app/widgets/status_box.h"

namespace rmt {

StatusBox::StatusBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void StatusBox::setText(const QString& text) {
    setPlainText(text);
    selectAll();
    setAlignment(Qt::AlignHCenter);
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
}

} // namespace rmt
