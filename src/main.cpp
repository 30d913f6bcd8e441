#include "app/window/command_line.h"
#include "app/window/demo_start.h"
#include "app/window/form1.h"
#include "app/widgets/notices.h"
#include "app/window/settings_store.h"
#include "app/widgets/window_language.h"
#include "net/qt_net.h"

#include <QApplication>
#include <QSettings>
#include <QTextStream>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const rmt::CommandLine line = rmt::parseCommandLine(arguments);
    const QString program = u"reader-module-tool"_s;
    switch (line.action) {
    case rmt::CommandLine::Action::ShowHelp:
        QTextStream(stdout) << rmt::commandLineHelp(program);
        return 0;
    case rmt::CommandLine::Action::ShowVersion:
        QTextStream(stdout) << program << u" "_s << QStringLiteral(RMT_VERSION) << u"\n"_s;
        return 0;
    case rmt::CommandLine::Action::Refuse:
        QTextStream(stderr) << program << u": "_s << line.error << u"\n"_s;
        return 2;
    case rmt::CommandLine::Action::Run:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(program);
    QApplication::setApplicationVersion(QStringLiteral(RMT_VERSION));
    QApplication::setDesktopFileName(program);

    // What the last runs left, unless this run starts from the built-in defaults.
    std::unique_ptr<QSettings> remembered;
    std::unique_ptr<rmt::SettingsStore> store;
    if (!line.builtInDefaults) {
        remembered = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                 program, program);
        store = std::make_unique<rmt::SettingsStore>(*remembered);
        if (!rmt::useLanguage(store->language()))
            QTextStream(stderr) << program << u": the English translation is missing\n"_s;
    }
    rmt::NetSettings settings = rmt::startSettings(line, store.get());

    rmt::ModalNotices notices;
    std::unique_ptr<rmt::DemoModules> demo;
    if (line.demo) {
        demo = std::make_unique<rmt::DemoModules>();
        QString why;
        if (!rmt::startDemo(*demo, notices, &why)) {
            QTextStream(stderr) << program << u": --demo: "_s << why << u"\n"_s;
            return 1;
        }
        settings.broadcastAddress = demo->broadcastAddress();
        if (settings.localAddress.isEmpty())
            settings.localAddress = demo->pcAddress();
    }

    rmt::QtNetServices net(settings.localAddress);
    rmt::Form1 window(net, notices, settings);
    window.show();
    if (store) // after show(): a box about a refused setting stands over the window
        store->attach(window);
    const int status = app.exec();
    if (demo)
        demo->stop();
    return status;
}
