/*
 * Builds the About dialog around a text put together by aboutText, which also names the settings
 * file. The dialog is returned unshown; its label, buttons and layout are its children and go with
 * it.
 */
#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {
const QString kProgram = u"reader-module-tool"_s;
// The repository has no licence file and its package metadata names no
// licence for the program; the box says so rather than claim one.
const QString kLicence = u"none stated: the repository holds no licence file"_s;
} // namespace

QString settingsFilePath() {
    // The object serves only to ask for the path. The same name stands for organisation and
    // application, so the path ends in reader-module-tool/reader-module-tool.ini.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kProgram, kProgram).fileName();
}

QString aboutText() {
    return QStringList{u"Reader Module Tool %1"_s.arg(QStringLiteral(RMT_VERSION)),
                       u"Licence: %1"_s.arg(kLicence),
                       u"Settings file: %1"_s.arg(settingsFilePath()),
                       u"Try it on three simulated modules: scripts/run --demo"_s,
                       u"Run every test: scripts/test"_s}
        .join(u'\n');
}

// The returned pointer owns the box although it may also have a parent, so it has to be let go
// before that parent is destroyed.
std::unique_ptr<QDialog> makeAboutBox(QWidget* parent) {
    auto box = std::make_unique<QDialog>(parent);
    box->setObjectName(u"AboutBox"_s);
    box->setWindowTitle(u"About Reader Module Tool"_s);

    auto* text = new QLabel(aboutText(), box.get());
    text->setObjectName(u"AboutText"_s);
    // Plain text keeps the line breaks and shows any markup characters in the path as they are.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, box.get());
    buttons->button(QDialogButtonBox::Close)->setToolTip(u"Close this box"_s);
    // The Close button has the reject role, so a click on it arrives as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, box.get(), &QDialog::reject);

    auto* column = new QVBoxLayout(box.get());
    column->addWidget(text);
    column->addWidget(buttons);
    return box;
}

} // namespace rmt
