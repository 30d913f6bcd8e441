#include "app/widgets/about_box.h"
#include "app/widgets/window_texts.h"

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
const char kLicence[] =
    QT_TRANSLATE_NOOP("WindowText", "none stated: the repository holds no licence file");
} // namespace

QString settingsFilePath() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kProgram, kProgram).fileName();
}

QString aboutText() {
    return QStringList{WindowText::tr("Reader Module Tool %1").arg(QStringLiteral(RMT_VERSION)),
                       WindowText::tr("Licence: %1").arg(shown(kLicence)),
                       WindowText::tr("Settings file: %1").arg(settingsFilePath()),
                       WindowText::tr("Try it on three simulated modules: scripts/run --demo"),
                       WindowText::tr("Run every test: scripts/test")}
        .join(u'\n');
}

std::unique_ptr<QDialog> makeAboutBox(QWidget* parent) {
    auto box = std::make_unique<QDialog>(parent);
    box->setObjectName(u"AboutBox"_s);
    box->setWindowTitle(WindowText::tr("About Reader Module Tool"));

    auto* text = new QLabel(aboutText(), box.get());
    text->setObjectName(u"AboutText"_s);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, box.get());
    buttons->button(QDialogButtonBox::Close)->setToolTip(WindowText::tr("Close this box"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, box.get(), &QDialog::reject);

    auto* column = new QVBoxLayout(box.get());
    column->addWidget(text);
    column->addWidget(buttons);
    return box;
}

} // namespace rmt
