#include "app/widgets/accessible_controls.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <utility>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// A label says what it shows; what it is goes into its description. Its
// text is readable through the text interface, so a screen reader can spell
// it out.
class LabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? label().text()
                                                        : widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled && label().buddy())
            found.append({QAccessible::queryAccessibleInterface(label().buddy()),
                          QAccessible::Labelled});
        return found;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Read only, without a caret.
    QString text(int start, int end) const override { return label().text().mid(start, end - start); }
    int characterCount() const override { return int(label().text().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset + 1;
        return {};
    }

private:
    const QLabel& label() const { return *static_cast<const QLabel*>(object()); }
};

// Named by what it sets, valued by the entry it shows: on Linux Qt names a
// combo box by its current entry, which tells a screen reader nothing of what
// the box is for.
class ComboAccessible final : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
        addControllingSignal(u"currentIndexChanged(int)"_s);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return combo().currentText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction())
            combo().showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox& combo() const { return *static_cast<QComboBox*>(object()); }
};

// A button named by its caption and then by what its place says; the name
// follows the caption as it changes.
class PlacedButtonAccessible final : public QAccessibleWidget {
public:
    explicit PlacedButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return u"%1, %2"_s.arg(button().text().remove(u'&'),
                                  button().property(kPlaceProperty).toString());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button().isDown();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            button().click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton& button() const { return *static_cast<QAbstractButton*>(object()); }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == "rmt::Lamp"_L1)
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    if (className == "QLabel"_L1) {
        auto* label = static_cast<QLabel*>(widget);
        return label->pixmap().isNull() ? new LabelAccessible(label) : nullptr;
    }
    if (className == "QComboBox"_L1)
        return new ComboAccessible(static_cast<QComboBox*>(widget));
    if (className == "QPushButton"_L1 && widget->property(kPlaceProperty).isValid())
        return new PlacedButtonAccessible(static_cast<QAbstractButton*>(widget));
    if (className == "QWidget"_L1 && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleControls() {
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(&makeInterface);
}

} // namespace rmt
