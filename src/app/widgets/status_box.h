// The configuration status box `txtReceive`: a few lines of centred text.
#pragma once

#include <QTextEdit>

namespace rmt {

class StatusBox : public QTextEdit {
    Q_OBJECT
public:
    explicit StatusBox(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return toPlainText(); }
};

} // namespace rmt
