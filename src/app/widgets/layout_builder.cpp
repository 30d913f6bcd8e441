#include "app/widgets/layout_builder.h"

#include "app/widgets/accessible_controls.h"
#include "app/widgets/caption_fit.h"
#include "app/widgets/fitting_label.h"
#include "app/widgets/lamp.h"
#include "app/widgets/layout_style.h"
#include "app/widgets/status_box.h"
#include "app/widgets/window_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// The window's fonts are named after families that Linux desktops lack; one
// that covers the Chinese captions stands in for them.
void substituteCjkFonts() {
    for (const QString& family : {u"宋体"_s, u"楷体_GB2312"_s, u"新宋体"_s})
        QFont::insertSubstitution(family, u"WenQuanYi Micro Hei"_s);
}

QFont toFont(const FontSpec& wanted, QFont font) {
    font.setFamily(wanted.family.toString());
    font.setPointSizeF(wanted.points);
    font.setBold(wanted.bold);
    font.setUnderline(wanted.underline);
    return font;
}

QWidget* makeLabel(const ControlRow& row) {
    QLabel* label = nullptr;
    if (row.flags & Fits) {
        auto* fitting = new FittingLabel;
        fitting->setSelectable(row.flags & Selectable);
        label = fitting;
    } else {
        label = new QLabel;
    }
    label->setText(shown(row.text));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignTop | (row.flags & Centred ? Qt::AlignHCenter : Qt::AlignLeft));
    label->setWordWrap(row.flags & Wraps);
    if (row.flags & Border)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAutoFillBackground(!(row.flags & Transparent));
    return label;
}

QWidget* makeCombo(const ControlRow& row) {
    auto* combo = new QComboBox;
    if (row.flags & Editable) {
        combo->setEditable(true);
        combo->setEditText(shown(row.text));
        return combo;
    }
    const QStringList entries = shown(row.text).split(kEntrySeparator);
    for (qsizetype i = 0; i < entries.size(); ++i)
        combo->addItem(entries[i], int(i));
    return combo;
}

// Only its column header is ever seen: the device lists stand below it.
QWidget* makeHeader(const ControlRow& row) {
    auto* header = new QTreeWidget;
    header->setColumnCount(1);
    header->setHeaderLabels({shown(row.text)});
    header->setRootIsDecorated(false);
    header->setFrameShape(QFrame::NoFrame);
    header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->header()->setStretchLastSection(false);
    header->header()->setSectionsClickable(false);
    header->header()->setFixedHeight(toPixels(row.place).height());
    header->setColumnWidth(0, toPixels(row.place).width());
    return header;
}

QWidget* makeWidget(const ControlRow& row) {
    switch (row.kind) {
    case ControlKind::Frame:
        return new QGroupBox(shown(row.text));
    case ControlKind::Label:
        return makeLabel(row);
    case ControlKind::Text: {
        auto* text = new QLineEdit(shown(row.text));
        if (row.flags & Centred)
            text->setAlignment(Qt::AlignCenter);
        return text;
    }
    case ControlKind::StatusBox: {
        auto* box = new StatusBox;
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        box->setPalette(palette);
        return box;
    }
    case ControlKind::Combo:
        return makeCombo(row);
    case ControlKind::List:
        return new QListWidget;
    case ControlKind::Header:
        return makeHeader(row);
    case ControlKind::Button: {
        // Its place is known before its caption makes it heard.
        auto* button = new QPushButton;
        if (row.spot)
            button->setProperty(kPlaceProperty, shown(row.spot));
        setCaption(*button, row.text);
        return button;
    }
    case ControlKind::Check:
        return new QCheckBox(shown(row.text));
    case ControlKind::Option: {
        auto* option = new QRadioButton(shown(row.text));
        option->setChecked(row.flags & Selected);
        return option;
    }
    case ControlKind::Circle:
        return new Lamp(Lamp::Shape::Circle, row.fill);
    case ControlKind::Oval:
        return new Lamp(Lamp::Shape::Oval, row.fill);
    }
    Q_UNREACHABLE();
}

// A lamp's name may follow its colour; an editable combo box's text box is
// named as the box is.
void nameControl(QWidget& widget, const ControlRow& row) {
    const QString name = shown(row.accessibleName);
    if (auto* lamp = qobject_cast<Lamp*>(&widget))
        return lamp->setStateName(name, row.lampWord);
    if (name.isEmpty())
        return;
    widget.setAccessibleName(name);
    if (auto* combo = qobject_cast<QComboBox*>(&widget); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
}

// Check boxes and option buttons break their captions into lines (FormStyle).
bool wrapsText(const ControlRow& row) {
    return row.kind == ControlKind::Check || row.kind == ControlKind::Option ||
           (row.kind == ControlKind::Label && (row.flags & Wraps));
}

} // namespace

void buildControls(QWidget& root, std::span<const ControlRow> rows,
                   const std::function<void(QWidget&)>& keep) {
    substituteCjkFonts();
    installAccessibleControls();
    QHash<QString, QWidget*> made;
    QList<QWidget*> styled;
    for (const ControlRow& row : rows) {
        QWidget* parent = &root;
        if (!row.frame.isEmpty()) {
            parent = made.value(row.frame.toString());
            if (!parent)
                qFatal("layout: %s comes before its frame", qPrintable(row.name.toString()));
        }
        QWidget* widget = makeWidget(row);
        widget->setObjectName(row.name.toString());
        widget->setParent(parent);
        widget->setGeometry(toPixels(row.place));
        if (!row.font.family.isEmpty())
            widget->setFont(toFont(row.font, widget->font()));
        if (row.flags & Disabled)
            widget->setEnabled(false);
        if (row.text && shown(row.text) != QString::fromUtf8(row.text))
            fitTranslatedText(*widget, wrapsText(row));
        nameControl(*widget, row);
        if (row.tip)
            widget->setToolTip(shown(row.tip));
        if (row.accessibleDescription)
            widget->setAccessibleDescription(shown(row.accessibleDescription));
        made.insert(widget->objectName(), widget);
        if (keep)
            keep(*widget);
        if (row.kind == ControlKind::Frame || row.kind == ControlKind::Check ||
            row.kind == ControlKind::Option)
            styled.append(widget);
    }
    // A label names its input for assistive technology, which on Linux takes a
    // combo box's name from its label rather than from the box itself.
    for (const ControlRow& row : rows) {
        if (row.labelFor.isEmpty())
            continue;
        QWidget* input = made.value(row.labelFor.toString());
        if (!input)
            qFatal("layout: %s names no control", qPrintable(row.name.toString()));
        qobject_cast<QLabel*>(made.value(row.name.toString()))->setBuddy(input);
    }
    if (styled.isEmpty())
        return;
    // Made last, so that the controls that use it are gone before it is.
    auto* style = new FormStyle;
    style->setParent(&root);
    for (QWidget* widget : styled)
        widget->setStyle(style);
}

} // namespace rmt
