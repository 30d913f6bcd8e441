#include "app/widgets/window_texts.h"

#include <QAbstractButton>
#include <QVariant>

namespace rmt {

namespace {
constexpr char kSourceCaption[] = "sourceCaption";
}

QString shown(const char* source) {
    return source && *source ? WindowText::tr(source) : QString();
}

QString shown(const QString& source) {
    return shown(source.toUtf8().constData());
}

void setCaption(QAbstractButton& button, const char* source) {
    button.setProperty(kSourceCaption, QString::fromUtf8(source));
    button.setText(shown(source));
}

QString sourceCaption(const QAbstractButton& button) {
    // A caption set some other way is its own source.
    const QString source = button.property(kSourceCaption).toString();
    return !source.isEmpty() && button.text() == shown(source) ? source : button.text();
}

} // namespace rmt
