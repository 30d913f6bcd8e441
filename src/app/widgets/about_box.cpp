/*
 * Gathers the version, licence and the places of the settings file and manual pages into one text,
 * and puts it in a dialog that the caller shows.
 */
#include "app/widgets/about_box.h"
#include "app/widgets/window_texts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {
const QString kProgram = u"reader-module-tool"_s;
} // namespace

QString settingsFilePath() {
    // The object is made only to ask for its path; nothing is stored. The name serves as both
    // organization and application, so the file lies in a folder of the same name.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kProgram, kProgram).fileName();
}

// Installed, the pages sit in share/man/man1 beside bin; in the build tree
// the build makes them in man/ beside bin.
QString manualPagesDirectory() {
    const QDir programs(QCoreApplication::applicationDirPath());
    // Looks for the page itself, so a man directory without it is passed over. Starting from
    // /opt/tool/bin, the first try is /opt/tool/share/man/man1, and canonicalPath removes the ".."
    // from what is shown.
    for (const QString& relative : {u"../share/man/man1"_s, u"../man"_s})
        if (const QDir pages(programs.filePath(relative)); pages.exists(kProgram + u".1.gz"_s))
            return pages.canonicalPath();
    // Given as a fallback without checking that the pages are there.
    return u"/usr/share/man/man1"_s;
}

QString aboutText() {
    return QStringList{WindowText::tr("Reader Module Tool %1").arg(QStringLiteral(RMT_VERSION)),
                       WindowText::tr("Copyright 2026 Reader Module Tool developers"),
                       WindowText::tr("Licence: %1").arg(u"MIT"_s),
                       WindowText::tr("Settings file: %1").arg(settingsFilePath()),
                       WindowText::tr("Manual pages: man reader-module-tool, man "
                                      "reader-module-cli, man reader-module-sim (in %1)")
                           .arg(manualPagesDirectory())}
        .join(u'\n');
}

// The caller owns the box and must destroy it before the parent, which would otherwise delete it
// as its child too. The widgets inside belong to the box.
std::unique_ptr<QDialog> makeAboutBox(QWidget* parent) {
    auto box = std::make_unique<QDialog>(parent);
    box->setObjectName(u"AboutBox"_s);
    box->setWindowTitle(WindowText::tr("About Reader Module Tool"));

    auto* text = new QLabel(aboutText(), box.get());
    text->setObjectName(u"AboutText"_s);
    // Keeps a path with "<" or "&" in it from being taken for markup.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, box.get());
    buttons->button(QDialogButtonBox::Close)->setToolTip(WindowText::tr("Close this box"));
    // Close has the reject role, so rejected is the signal its click sends.
    QObject::connect(buttons, &QDialogButtonBox::rejected, box.get(), &QDialog::reject);

    auto* column = new QVBoxLayout(box.get());
    column->addWidget(text);
    column->addWidget(buttons);
    return box;
}

} // namespace rmt
