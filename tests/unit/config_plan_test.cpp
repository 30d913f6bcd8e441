// Around a write: the form a read record fills, the preview of what a write
// changes (with the network warnings) and the comparison after Save.
#include "config/codec.h"
#include "window_defaults.h"

#include <QTest>

using namespace rmt;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(rmt::ConfigBlock)

namespace {

std::array<std::string, 4> parts(const QString& dotted) {
    const QStringList split = dotted.split(u'.');
    Q_ASSERT(split.size() == 4);
    return {split[0].toStdString(), split[1].toStdString(), split[2].toStdString(),
            split[3].toStdString()};
}

Ipv4Quad quad(const QString& dotted) {
    const auto texts = parts(dotted);
    Ipv4Quad q{};
    for (std::size_t i = 0; i < q.size(); ++i)
        q[i] = std::uint8_t(std::stoi(texts[i]));
    return q;
}

// The window's defaults.
ConfigInputs defaults() {
    return test::windowDefaultInputs();
}

// A module that holds what the defaults write: TCP server on 50000, static IP, PPPoE off.
ConfigBlock defaultRecord() {
    ConfigBlock r;
    r.workMode = 0;
    r.portNumber = 50000;
    r.localIp = quad(u"192.168.0.18"_s);
    r.remoteIp = quad(u"192.168.0.88"_s);
    r.gateway = quad(u"192.168.0.1"_s);
    r.subnetMask = quad(u"255.255.255.0"_s);
    r.macTail = {0x01, 0x0A, 0xFF, 0x10};
    return r;
}

std::vector<ConfigPayload> payloadsOf(const ConfigInputs& in, bool withIdConfig) {
    std::vector<ConfigPayload> payloads;
    for (ConfigItem item : sequenceItems(withIdConfig))
        payloads.push_back(encodeConfigItem(item, in).payload);
    return payloads;
}

QStringList texts(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list;
}

} // namespace

class ConfigPlanTest : public QObject {
    Q_OBJECT
private slots:
    void readFillsTheForm_data();
    void readFillsTheForm();
    void previewsAWriteNotRead();
    void previewsAgainstTheLastRead();
    void previewRefusesBadInput();
    void warnsWhenTheModuleLeavesThePcNetwork_data();
    void warnsWhenTheModuleLeavesThePcNetwork();
    void comparesTheReadBack_data();
    void comparesTheReadBack();
};

void ConfigPlanTest::readFillsTheForm_data() {
    QTest::addColumn<ConfigBlock>("record");
    QTest::addColumn<int>("modeEntry");
    QTest::addColumn<int>("assignment");

    const int staticIp = int(AddressAssignment::StaticIp);
    QTest::newRow("TCP server, static") << defaultRecord() << 0 << staticIp;
    const std::pair<std::uint8_t, int> modes[] = {{1, 1}, {2, 3}, {4, 2}, {3, -1}, {7, -1}};
    for (const auto& [code, entry] : modes) {
        ConfigBlock r = defaultRecord();
        r.workMode = code;
        QTest::addRow("mode code %d", code) << r << entry << staticIp;
    }
    const std::pair<std::uint8_t, AddressAssignment> flags[] = {{1, AddressAssignment::Dhcp},
                                                                {2, AddressAssignment::Unknown}};
    for (const auto& [flag, assignment] : flags) {
        ConfigBlock r = defaultRecord();
        r.dhcpFlag = flag;
        QTest::addRow("DHCP flag %d", flag) << r << 0 << int(assignment);
    }
    ConfigBlock other;
    other.portNumber = 8080;
    other.localIp = quad(u"10.0.7.200"_s);
    other.remoteIp = quad(u"10.0.0.9"_s);
    other.gateway = quad(u"10.0.0.1"_s);
    other.subnetMask = quad(u"255.255.0.0"_s);
    QTest::newRow("other addresses and port") << other << 0 << staticIp;
}

void ConfigPlanTest::readFillsTheForm() {
    QFETCH(ConfigBlock, record);
    QFETCH(int, modeEntry);
    QFETCH(int, assignment);

    const DeviceSettingValues form = deviceSettingFromRecord(record);
    QCOMPARE(form.workMode, modeEntry);
    QCOMPARE(int(form.assignment), assignment);
    QCOMPARE(QString::fromStdString(form.port), QString::number(record.portNumber));

    // Written back unchanged, the filled form sends what the module already holds.
    ConfigInputs in = defaults();
    in.localIp = form.localIp;
    in.subnetMask = form.subnetMask;
    in.gateway = form.gateway;
    in.peerIp = form.peerIp;
    in.port = form.port;
    in.workMode = form.workMode;
    std::vector<ConfigItem> items = {ConfigItem::LocalIp, ConfigItem::SubnetMask,
                                     ConfigItem::Gateway, ConfigItem::PeerIp, ConfigItem::Port};
    if (modeEntry >= 0)
        items.push_back(ConfigItem::WorkMode);
    for (ConfigItem item : items)
        QCOMPARE(encodeConfigItem(item, in).payload, *recordedPayload(item, record));
}

void ConfigPlanTest::previewsAWriteNotRead() {
    WritePlan plan{sequenceItems(true), defaults(), std::nullopt, {ConfigItem::PeerIp}, {}};
    const WritePreview preview = previewWrite(plan);

    QVERIFY(!preview.fault);
    QVERIFY(preview.warnings.empty());
    for (const PreviewRow& row : preview.rows)
        QCOMPARE(row.change, ValueChange::Unknown);
    QCOMPARE(QString::fromStdString(previewText(preview)),
             u"ID CONFIG: not read -> FF-FF-FF-FF-FF\n"
             u"Keep alive: not read -> on\n"
             u"PPPoE: not read -> off\n"
             u"Local IP: not read -> 192.168.0.18\n"
             u"Peer IP: not read -> 192.168.0.88 (greyed out, written anyway)\n"
             u"Gateway: not read -> 192.168.0.1\n"
             u"Mode: not read -> TCP server\n"
             u"Port: not read -> 50000\n"
             u"Baud rate: not read -> 1200\n"
             u"Subnet: not read -> 255.255.255.0\n"_s);
}

void ConfigPlanTest::previewsAgainstTheLastRead() {
    ConfigBlock record = defaultRecord();
    record.gateway = quad(u"192.168.0.254"_s);
    record.workMode = 3; // HTTP, which the Mode list cannot send
    record.pppoeFlag = 1;
    ConfigInputs in = defaults();
    in.port = "8080";
    WritePlan plan{sequenceItems(false), in, record, {ConfigItem::BaudRate}, {}};

    const WritePreview preview = previewWrite(plan);
    QCOMPARE(preview.rows.size(), std::size_t(9));
    const std::vector<PreviewRow> expected = {
        {ConfigItem::KeepAlive, "not in the record", "on", ValueChange::Unknown, false},
        {ConfigItem::Pppoe, "on", "off", ValueChange::Changes, false},
        {ConfigItem::LocalIp, "192.168.0.18", "192.168.0.18", ValueChange::Unchanged, false},
        {ConfigItem::PeerIp, "192.168.0.88", "192.168.0.88", ValueChange::Unchanged, false},
        {ConfigItem::Gateway, "192.168.0.254", "192.168.0.1", ValueChange::Changes, false},
        {ConfigItem::WorkMode, "HTTP", "TCP server", ValueChange::Changes, false},
        {ConfigItem::Port, "50000", "8080", ValueChange::Changes, false},
        {ConfigItem::BaudRate, "not in the record", "1200", ValueChange::Unknown, true},
        {ConfigItem::SubnetMask, "255.255.255.0", "255.255.255.0", ValueChange::Unchanged, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PreviewRow& row = preview.rows[i];
        QCOMPARE(QString::fromStdString(itemName(row.item)),
                 QString::fromStdString(itemName(expected[i].item)));
        QCOMPARE(QString::fromStdString(row.oldValue), QString::fromStdString(expected[i].oldValue));
        QCOMPARE(QString::fromStdString(row.newValue), QString::fromStdString(expected[i].newValue));
        QCOMPARE(row.change, expected[i].change);
        QCOMPARE(row.greyedButWritten, expected[i].greyedButWritten);
    }
    // The changes first and marked, then what the module does not report,
    // then what it holds already.
    QCOMPARE(QString::fromStdString(previewText(preview)),
             u"* PPPoE: on -> off (changes)\n"
             u"* Gateway: 192.168.0.254 -> 192.168.0.1 (changes)\n"
             u"* Mode: HTTP -> TCP server (changes)\n"
             u"* Port: 50000 -> 8080 (changes)\n"
             u"Keep alive: on (the module does not report it)\n"
             u"Baud rate: 1200 (the module does not report it; greyed out, written anyway)\n"
             u"Local IP: 192.168.0.18 (unchanged)\n"
             u"Peer IP: 192.168.0.88 (unchanged)\n"
             u"Subnet: 255.255.255.0 (unchanged)\n"_s);
}

void ConfigPlanTest::previewRefusesBadInput() {
    ConfigInputs in = defaults();
    in.id[0] = "GG";
    in.port = "0";
    const PcNetwork pc{quad(u"10.0.0.5"_s), std::nullopt}; // would warn about every address
    WritePlan plan{sequenceItems(true), in, defaultRecord(), {}, pc};

    const WritePreview preview = previewWrite(plan);
    QVERIFY(preview.fault);
    QCOMPARE(QString::fromStdString(preview.fault->field), u"ID CONFIG byte 1"_s);
    QVERIFY(preview.rows.empty());
    QVERIFY(preview.warnings.empty());

    plan.items = sequenceItems(false); // the ID bytes are not written: the port is next
    QCOMPARE(QString::fromStdString(previewWrite(plan).fault->field), u"Port"_s);
}

void ConfigPlanTest::warnsWhenTheModuleLeavesThePcNetwork_data() {
    QTest::addColumn<QString>("pcAddress");
    QTest::addColumn<QString>("pcMask"); // empty: not known
    QTest::addColumn<QString>("localIp");
    QTest::addColumn<QString>("subnetMask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QStringList>("warnings");

    const QString pc24 = u"the PC's network (192.168.0.5, mask 255.255.255.0)"_s;
    const QString byMac = u": afterwards the PC reaches the module only by its MAC over the "
                          u"broadcast."_s;
    QTest::newRow("defaults on the PC's /24")
        << u"192.168.0.5"_s << u"255.255.255.0"_s << u"192.168.0.18"_s << u"255.255.255.0"_s
        << u"192.168.0.1"_s << QStringList();
    QTest::newRow("address and gateway on another /24")
        << u"192.168.0.5"_s << u"255.255.255.0"_s << u"192.168.1.18"_s << u"255.255.255.0"_s
        << u"192.168.1.1"_s
        << QStringList{u"The new local IP 192.168.1.18 is outside "_s + pc24 + byMac,
                       u"The new gateway 192.168.1.1 is outside "_s + pc24 + u"."_s};
    QTest::newRow("a mask that leaves the PC out")
        << u"192.168.0.200"_s << u"255.255.255.0"_s << u"192.168.0.18"_s << u"255.255.255.128"_s
        << u"192.168.0.1"_s
        << QStringList{u"With the new subnet mask 255.255.255.128 the module does not count the "
                       u"PC (192.168.0.200) as part of its own network."_s};
    QTest::newRow("wide PC mask") << u"10.0.0.5"_s << u"255.0.0.0"_s << u"10.1.2.3"_s
                                  << u"255.0.0.0"_s << u"10.9.0.1"_s << QStringList();
    QTest::newRow("mask not known: the PC's /24")
        << u"10.0.0.5"_s << u""_s << u"10.0.1.3"_s << u"255.0.0.0"_s << u"10.0.0.1"_s
        << QStringList{u"The new local IP 10.0.1.3 is outside the PC's network (10.0.0.5, "
                       u"mask 255.255.255.0 assumed)"_s + byMac};
}

void ConfigPlanTest::warnsWhenTheModuleLeavesThePcNetwork() {
    QFETCH(QString, pcAddress);
    QFETCH(QString, pcMask);
    QFETCH(QString, localIp);
    QFETCH(QString, subnetMask);
    QFETCH(QString, gateway);
    QFETCH(QStringList, warnings);
    ConfigInputs in = defaults();
    in.localIp = parts(localIp);
    in.subnetMask = parts(subnetMask);
    in.gateway = parts(gateway);
    PcNetwork pc{quad(pcAddress), std::nullopt};
    if (!pcMask.isEmpty())
        pc.mask = quad(pcMask);

    const WritePreview preview = previewWrite({sequenceItems(false), in, std::nullopt, {}, pc});
    QCOMPARE(texts(preview.warnings), warnings);
    // The warnings close the preview text, after the rows.
    const QString text = QString::fromStdString(previewText(preview));
    QVERIFY(text.endsWith(warnings.isEmpty() ? u"Subnet: not read -> "_s + subnetMask + u"\n"_s
                                             : warnings.last() + u"\n"_s));
}

void ConfigPlanTest::comparesTheReadBack_data() {
    QTest::addColumn<ConfigBlock>("readBack");
    QTest::addColumn<QStringList>("differences");

    QTest::newRow("all as written: verified") << defaultRecord() << QStringList();
    ConfigBlock port = defaultRecord();
    port.portNumber = 50001;
    QTest::newRow("port saved otherwise")
        << port << QStringList{u"Port: written 50000, read 50001"_s};
    ConfigBlock several = defaultRecord();
    several.subnetMask = quad(u"255.255.0.0"_s);
    several.localIp = quad(u"192.168.0.19"_s);
    several.workMode = 4;
    several.pppoeFlag = 1;
    QTest::newRow("several, in the order written")
        << several
        << QStringList{u"PPPoE: written off, read on"_s,
                       u"Local IP: written 192.168.0.18, read 192.168.0.19"_s,
                       u"Mode: written TCP server, read UDP client"_s,
                       u"Subnet: written 255.255.255.0, read 255.255.0.0"_s};
    ConfigBlock outside = defaultRecord();
    outside.dhcpFlag = 1;
    outside.macTail = {0, 0, 0, 0};
    outside.userNameLength = 3;
    QTest::newRow("fields no item writes") << outside << QStringList();
}

void ConfigPlanTest::comparesTheReadBack() {
    QFETCH(ConfigBlock, readBack);
    QFETCH(QStringList, differences);
    const std::vector<ConfigPayload> written = payloadsOf(defaults(), true);

    QStringList found;
    for (const ReadBackDifference& d : compareReadBack(written, readBack))
        found << QString::fromStdString(describeDifference(d));
    QCOMPARE(found, differences);
}

QTEST_APPLESS_MAIN(ConfigPlanTest)
#include "config_plan_test.moc"
