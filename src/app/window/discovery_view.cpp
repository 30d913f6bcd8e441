#include "app/window/discovery_view.h"

#include "app/window/row_marks.h"
#include "app/window/window_rules.h"
#include "app/widgets/window_texts.h"
#include "protocol/baud_rates.h"

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

const char kWarning[] = QT_TRANSLATE_NOOP("WindowText", "warning");
const char kOtherNetwork[] = QT_TRANSLATE_NOOP("WindowText", "other network: configure by MAC");

// Puts text at a row of a list: replaces that row, or appends when the row is
// one past the end, as the lists hold exactly foundCount rows in a discovery.
void storeRow(QListWidget& list, int row, const QString& text) {
    if (row < list.count())
        list.item(row)->setText(text);
    else
        list.addItem(text);
}

} // namespace

DiscoveryView::DiscoveryView(FormContext& form, SweepView& sweep)
    : m_form(form), m_engines(form.engines), m_sweep(sweep) {
    connect(&m_engines, &Engines::deviceFound, this, &DiscoveryView::deviceFound);
    connect(&m_engines, &Engines::deviceCountFull, this, &DiscoveryView::deviceCountFull);
    connect(&m_engines, &Engines::searchEnded, this, &DiscoveryView::windowEnded);
    connect(&m_engines, &Engines::searchSocketFailed, this, &DiscoveryView::socketFailed);
    // Every row is one line of text: the lists need not measure each row
    // again for every row a search adds.
    for (QListWidget* list : {form.controls.ListIP, form.controls.ListMAC})
        list->setUniformItemSizes(true);
    fillSearchOn();
    // The engines keep the choice: "Load file…" asks by MAC on it too.
    connect(form.controls.SearchOn, &QComboBox::currentIndexChanged, this, [this] {
        if (const std::optional<SearchScope> scope = chosenScope())
            m_engines.chooseSearchScope(*scope);
    });
}

// "all adapters", each adapter up by name and address, and the one broadcast
// address given now or remembered from an earlier run (chosen at start when
// it was given now).
void DiscoveryView::fillSearchOn() {
    QComboBox& on = *m_form.controls.SearchOn;
    const SearchScope start = m_engines.searchScope();
    on.clear();
    on.addItem(WindowText::tr("all adapters"), QStringList{u"all"_s, QString()});
    for (const Adapter& a : m_engines.searchAdapters())
        on.addItem(a.label(), QStringList{u"adapter"_s, a.name});
    const QString address = start.kind == SearchScope::Kind::Address
                                ? start.target
                                : m_engines.settings().broadcastAddress;
    on.addItem(address, QStringList{u"address"_s, address});
    on.setCurrentIndex(start.kind == SearchScope::Kind::Address ? on.count() - 1 : 0);
}

// The search goes out on the choice of "Search on".
std::optional<SearchScope> DiscoveryView::chosenScope() const {
    const QStringList chosen = m_form.controls.SearchOn->currentData().toStringList();
    if (chosen.size() != 2)
        return std::nullopt;
    const SearchScope::Kind kind = chosen[0] == u"all"_s       ? SearchScope::Kind::AllAdapters
                                   : chosen[0] == u"adapter"_s ? SearchScope::Kind::OneAdapter
                                                               : SearchScope::Kind::Address;
    return SearchScope{kind, chosen[1]};
}

// Every search starts with no diagnosis shown; the lists are cleared once
// the window is open, before any reply can come.
SearchStart DiscoveryView::startSearch(ListUse use) {
    m_form.controls.NoDevicesWhy->setEnabled(false);
    const SearchStart start = m_engines.startSearch(use, chosenScope());
    if (start != SearchStart::PortInUse)
        WindowRules::devicesCleared(m_form.controls);
    return start;
}

void DiscoveryView::reportFailure(SearchStart start) {
    if (start == SearchStart::PortInUse)
        reportBindFailure();
    else if (start == SearchStart::NotSent)
        reportSendFailure();
}

void DiscoveryView::reportBindFailure() {
    m_form.scanstatus.hide();
    m_form.controls.NoDevicesWhy->setEnabled(true);
    m_form.notices.message(
        WindowText::tr("Local UDP port %1 is in use by another program; close it and search again.")
            .arg(m_engines.settings().localPort),
        shown(kWarning));
}

void DiscoveryView::reportSendFailure() {
    const NetSettings& net = m_engines.settings();
    const QString why = m_engines.replyPortError();
    const QList<SearchReport::Send>& sends = m_engines.searchReport().sends;
    const QString to = sends.isEmpty() ? net.broadcastAddress : sends.first().to;
    m_form.scanstatus.hide();
    m_form.controls.NoDevicesWhy->setEnabled(true);
    m_form.notices.message(
        WindowText::tr("The search request could not be sent to %1 port %2%3; check the network "
                       "connection of this PC and search again.")
            .arg(to)
            .arg(net.discoveryPort)
            .arg(why.isEmpty() ? QString() : u" (%1)"_s.arg(why)),
        shown(kWarning));
}

void DiscoveryView::searchDeviceClicked() {
    m_form.controls.ShapeE->setState(LampState::Red);
    m_form.scanstatus.show();
    reportFailure(startSearch(ListUse::Reader));
}

void DiscoveryView::scanClicked() {
    Form1Controls& c = m_form.controls;
    c.BaudRate2->setCurrentIndex(kBaud1200Entry);
    if (m_engines.transport() == Transport::Tcp) {
        // The sweep talks TCP only, so a held UDP port must not keep it from
        // starting or, above all, from being stopped.
        m_engines.chooseListUse(ListUse::Configuration);
        m_engines.bindReplyPort();
        c.peizhi->setEnabled(false);
        c.Command9->setEnabled(false);
        return m_sweep.scanClicked();
    }
    const SearchStart start = startSearch(ListUse::Configuration);
    if (start != SearchStart::PortInUse)
        c.txtReceive->setText(WindowText::tr("Searching IP......"));
    reportFailure(start);
}

void DiscoveryView::deviceFound(const FoundDevice& device) {
    Form1Controls& c = m_form.controls;
    storeRow(*c.ListMAC, device.row, device.mac);
    storeRow(*c.ListIP, device.row, device.ip);
    if (device.via) {
        QString tip = device.seenVia();
        if (device.otherNetwork)
            tip += u"; "_s + shown(kOtherNetwork);
        for (QListWidget* list : {c.ListIP, c.ListMAC}) {
            QListWidgetItem* item = list->item(device.row);
            item->setToolTip(tip);
            item->setData(Qt::AccessibleDescriptionRole, tip);
            if (device.otherNetwork) {
                QFont marked = item->font();
                marked.setItalic(true);
                item->setFont(marked);
            }
        }
    }
    // The shared-address marks wait for the window's end: worked out for
    // each reply they would cost a pass over the whole list every row.
    c.Command16->setEnabled(false);
    if (!m_engines.repliesForReader())
        c.message->setText(WindowText::tr("Please first choose device IP, configuration"));
}

void DiscoveryView::deviceCountFull() {
    m_form.notices.message(WindowText::tr("Network error, please join operation anew！"),
                           shown(kWarning));
}

void DiscoveryView::windowEnded(int found) {
    Form1Controls& c = m_form.controls;
    c.txtReceive->setText(WindowText::tr("search completed......"));
    m_form.scanstatus.hide();
    markSharedAddresses(c);
    // A stream of strays that held the search open to its end lists rows,
    // and the report tells who sent them.
    c.NoDevicesWhy->setEnabled(found == 0 || m_engines.searchReport().endedAtLongest);
    if (!m_engines.repliesForReader())
        return;
    if (found > 0) {
        const QString text =
            WindowText::tr("Please select need operation of the equipment IP, and then to control");
        c.message->setText(text);
        m_form.notices.message(text, shown(kWarning));
    } else {
        m_form.notices.message(
            WindowText::tr("Find no control network equipment, please new operation！"),
            shown(kWarning));
    }
}

void DiscoveryView::socketFailed() {
    m_form.notices.message(
        WindowText::tr("And equipment connect lost, please confirm equipment network mode and IP "
                       "is correct, from the rev. Equipment"),
        shown(kWarning));
    WindowRules::enableRelayButtons(m_form.controls, false);
}

void DiscoveryView::listIpSelected(int row) {
    const bool forReader = m_engines.listForReader();
    Form1Controls& c = m_form.controls;
    QListWidget& listIp = *c.ListIP;
    // Selecting in code runs the other list's handler only when its row
    // changes, so this does not come back here.
    if (!forReader || m_engines.transport() == Transport::Udp)
        c.ListMAC->setCurrentRow(row);

    if (!forReader) {
        c.Command9->setEnabled(false);
        c.peizhi->setEnabled(true);
        setCaption(*c.peizhi, "Connect");
        m_engines.closeReader(ReaderLinkState::Why::TakenForConfiguration);
        return;
    }

    const QListWidgetItem* item = listIp.item(row);
    if (!item)
        return;
    m_engines.connectReader(item->text());
    c.Command16->setEnabled(true);
    WindowRules::enableRelayButtons(c, true);
}

void DiscoveryView::noDevicesWhyClicked() {
    m_form.notices.message(describeSearch(m_engines.searchReport()).join(u'\n'),
                           WindowText::tr("notes"));
}

void DiscoveryView::listMacSelected(int row) {
    Form1Controls& c = m_form.controls;
    c.ListIP->setCurrentRow(row);
    c.Command16->setEnabled(true);
}

} // namespace rmt
