// The main window's controls and menu, and the notice and Help windows, built
// from the layout table.
#include "app/widgets/form1_layout.h"

#include "app/widgets/about_box.h"
#include "app/widgets/control_names.h"
#include "app/widgets/layout_builder.h"
#include "app/widgets/menu_items.h"
#include "app/widgets/window_language.h"
#include "app/widgets/window_texts.h"

#include <QActionGroup>
#include <QMenu>
#include <QPushButton>
#include <tuple>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// Wide enough for the column of the sweep, the relay panel and the serial
// frame beside the first 9960 twips: 1224 x 504 pixels, which leave room on
// a 1366 x 768 screen for the title bar, the menu bar and a panel.
constexpr Twips kForm1Client{0, 0, 18360, 7560};
constexpr Twips kScanStatusClient{0, 0, 4680, 780};
constexpr Twips kMainNoticeClient{0, 0, 3855, 975};
constexpr Twips kReaderHelpClient{0, 0, 6585, 3090};

// Controls without a font of their own take this one.
void setWindowFont(QWidget& window) {
    QFont font(u"宋体"_s);
    font.setPointSizeF(9);
    window.setFont(font);
}

void centre(QWidget& window, const QRect& over) {
    window.move(over.center() - QRect(QPoint(), window.frameSize()).center());
}

// A notice comes up over the main window while events go on being handled:
// it takes neither the focus nor the input. A tool window with a title and a
// close button only: a window manager offers minimise and maximise to a
// window that names none of its buttons.
class NoticeWindow final : public QWidget {
public:
    NoticeWindow(QWidget* parent, const QString& caption, const Twips& client)
        : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowTitle(caption);
        setFixedSize(toPixels(client).size());
        setWindowFont(*this);
    }

protected:
    void showEvent(QShowEvent* event) override {
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        centre(*this, owner && owner->isVisible() ? owner->frameGeometry() : screenArea(*this));
        QWidget::showEvent(event);
    }
};

// The Help window opens in the middle of the screen, wherever the main window is.
class HelpWindow final : public QDialog {
public:
    explicit HelpWindow(QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint) {
        setWindowTitle(WindowText::tr("reader"));
        setFixedSize(toPixels(kReaderHelpClient).size());
        setWindowFont(*this);
    }

protected:
    void showEvent(QShowEvent* event) override {
        centre(*this, screenArea(*this));
        QDialog::showEvent(event);
    }
};

// The running language is ticked; another choice is kept for the next start.
void addLanguageMenu(QMenu& view, Form1Menu& items) {
    QMenu* languages = view.addMenu(withMnemonic(WindowText::tr("Language"), u'L'));
    languages->setObjectName(u"Language"_s);
    auto* group = new QActionGroup(languages);
    for (const auto& [item, name, caption, language] :
         {std::tuple{&Form1Menu::LanguageOriginalAction, control::LanguageOriginalAction,
                     WindowText::tr("Original"), Language::Original},
          std::tuple{&Form1Menu::LanguageEnglishAction, control::LanguageEnglishAction,
                     WindowText::tr("English"), Language::English}}) {
        QAction* choice = items.*item = languages->addAction(withMnemonic(caption, caption[0]));
        choice->setObjectName(name.toString());
        choice->setCheckable(true);
        choice->setChecked(language == currentLanguage());
        group->addAction(choice);
    }
    languages->addSeparator();
    languages->addAction(WindowText::tr("Takes effect at the next start"))->setEnabled(false);
}

} // namespace

QSize form1ClientSize() {
    return toPixels(kForm1Client).size();
}

Form1Controls buildForm1Controls(QWidget& client) {
    setWindowFont(client);
    Form1Controls controls;
    Form1ControlKeeper keeper(controls);
    buildControls(client, form1Rows(), [&keeper](QWidget& made) { keeper.keep(made); });
    if (const QStringList problems = keeper.problems(); !problems.isEmpty())
        qFatal("layout: %s", qPrintable(problems.join(u"; "_s)));
    return controls;
}

Form1Menu buildForm1Menu(QMainWindow& window, Notices& notices, QPushButton& searchButton) {
    Form1Menu items;
    QMenuBar& menuBar = *window.menuBar();
    QMenu* file = menuBar.addMenu(WindowText::tr("File(&F)"));
    file->setObjectName(u"File"_s);
    QAction* search = items.SearchAction = file->addAction(withMnemonic(searchButton.text(), u'S'));
    search->setObjectName(control::SearchAction.toString());
    search->setShortcut(Qt::Key_F5);
    // As a click on the button, and disabled, F5 too, while the button is.
    QObject::connect(search, &QAction::triggered, &searchButton, &QPushButton::click);
    followButton(*search, searchButton);
    file->addSeparator();
    QAction* quit = items.QuitAction = file->addAction(withMnemonic(WindowText::tr("Quit"), u'Q'));
    quit->setObjectName(control::QuitAction.toString());
    quit->setShortcut(QKeySequence(u"Ctrl+Q"_s));
    QObject::connect(quit, &QAction::triggered, &window, &QWidget::close);

    QMenu* view = menuBar.addMenu(WindowText::tr("View(&V)"));
    view->setObjectName(u"View"_s);
    for (const auto& [item, name, caption, keys] :
         {std::tuple{&Form1Menu::TrafficLogAction, control::TrafficLogAction,
                     WindowText::tr("Traffic log"), u"Ctrl+T"_s},
          std::tuple{&Form1Menu::CardLogAction, control::CardLogAction, WindowText::tr("Card log"),
                     u"Ctrl+K"_s}}) {
        QAction* log = items.*item = view->addAction(withMnemonic(caption, caption[0]));
        log->setObjectName(name.toString());
        log->setCheckable(true);
        log->setShortcut(QKeySequence(keys));
    }
    addLanguageMenu(*view, items);
    QMenu* tools = menuBar.addMenu(WindowText::tr("Tools(&T)"));
    tools->setObjectName(u"Tools"_s);
    QAction* commission = items.CommissionAction =
        tools->addAction(withMnemonic(WindowText::tr("Commission…"), u'C'));
    commission->setObjectName(control::CommissionAction.toString());
    commission->setToolTip(WindowText::tr("Writes new addresses to many listed modules at once"));
    QAction* siteTest = items.SiteTestAction =
        tools->addAction(withMnemonic(WindowText::tr("Test site…"), u'T'));
    siteTest->setObjectName(control::SiteTestAction.toString());
    siteTest->setToolTip(WindowText::tr("Links every listed reader at once and checks a card "
                                        "and the relays at each"));
    QMenu* help = menuBar.addMenu(WindowText::tr("Help(&H)"));
    help->setObjectName(u"Help"_s);
    QAction* reader = items.shuoming =
        help->addAction(withMnemonic(WindowText::tr("Reader"), u'R'));
    reader->setObjectName(control::shuoming.toString());
    reader->setShortcut(Qt::Key_F1);
    QAction* about = items.AboutAction =
        help->addAction(withMnemonic(WindowText::tr("About"), u'A'));
    about->setObjectName(control::AboutAction.toString());
    QObject::connect(about, &QAction::triggered, &window, [&window, &notices] {
        const std::unique_ptr<QDialog> box = makeAboutBox(&window);
        notices.showModal(*box);
    });
    return items;
}

std::unique_ptr<QWidget> makeScanStatusWindow(QWidget* parent) {
    auto window = std::make_unique<NoticeWindow>(parent, WindowText::tr("Scanning equipment IP"),
                                                 kScanStatusClient);
    window->setObjectName(u"scanstatus"_s);
    buildControls(*window, scanStatusRows());
    return window;
}

std::unique_ptr<QWidget> makeMainNoticeWindow(QWidget* parent) {
    auto window =
        std::make_unique<NoticeWindow>(parent, WindowText::tr("读取控制状态"), kMainNoticeClient);
    window->setObjectName(u"main"_s);
    buildControls(*window, mainNoticeRows());
    return window;
}

std::unique_ptr<QDialog> makeReaderHelpWindow(QWidget* parent) {
    auto window = std::make_unique<HelpWindow>(parent);
    window->setObjectName(u"reader"_s);
    buildControls(*window, readerHelpRows());
    return window;
}

} // namespace rmt
