#include "app/widgets/menu_items.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QKeySequence>

namespace rmt {

using namespace Qt::StringLiterals;

QString withMnemonic(const QString& text, QChar key) {
    if (!QKeySequence::mnemonic(text).isEmpty())
        return text;
    const qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return text + u"(&"_s + key.toUpper() + u')';
    return QString(text).insert(at, u'&');
}

namespace {

// A button's enabled state changes by its own setEnabled and by its parent's:
// both reach it as an EnabledChange.
class ButtonTwin final : public QObject {
public:
    ButtonTwin(QAction& item, QAbstractButton& button) : QObject(&item), m_item(item) {
        button.installEventFilter(this);
        item.setEnabled(button.isEnabled());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            m_item.setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        return QObject::eventFilter(watched, event);
    }

private:
    QAction& m_item;
};

} // namespace

void followButton(QAction& item, QAbstractButton& button) {
    new ButtonTwin(item, button);
}

} // namespace rmt
