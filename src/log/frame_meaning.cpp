#include "log/frame_meaning.h"

#include "config/codec.h"
#include "discovery/codec.h"
#include "protocol/item_names.h"
#include "protocol/module_values.h"
#include "reader/codec.h"
#include "relay/codec.h"
#include "session/reader_stream.h"

#include <QStringList>
#include <algorithm>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint8_t kAddressedLead = 0x01;
constexpr std::size_t kAddressBytes = 5;

// The frame's bytes where they are: a chunk of a flood may hold megabytes.
Bytes frameOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// A card number is at most ten characters after the start byte, each of at
// most two bytes in the reader's code page: the card a frame begins with is
// read from its first bytes, not from a whole chunk of a flood.
constexpr std::size_t kCardFrameHead = 32;

// The card number of the card frame at `at`, split as the reader stream
// splits it: a chunk of a flood holds many.
std::optional<std::string> cardAt(Bytes frame, std::size_t at) {
    const std::size_t length = cardFrameLengthAt(frame, at);
    return length ? decodeCardFrame(frame.subspan(at, length)) : std::nullopt;
}

// The card a chunk of the reader's begins with, or the one right behind the
// rest of a card that the chunks cut (a flood's chunks cut anywhere).
std::optional<std::string> leadingCard(Bytes frame) {
    if (auto card = cardAt(frame, 0))
        return card;
    // The rest of a card cut after its first byte: 13 bytes at most.
    const Bytes rest = frame.first(std::min<std::size_t>(frame.size(), 13));
    const auto mark =
        std::search(rest.begin(), rest.end(), kCardEndMark.begin(), kCardEndMark.end());
    if (mark == rest.end())
        return std::nullopt;
    return cardAt(frame, std::size_t(mark - rest.begin()) + kCardEndMark.size());
}

bool same(Bytes bytes, const ByteFrame& expected) {
    return std::equal(bytes.begin(), bytes.end(), expected.begin(), expected.end());
}

// The item's name as the code knows it, empty for a byte that names none.
QString itemCodeText(std::uint8_t command) {
    const std::string_view name = itemCodeName(command);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

bool isPayload(Bytes bytes) {
    return (bytes.size() == kShortPayloadSize || bytes.size() == kLongPayloadSize) &&
           !itemCodeText(bytes[0]).isEmpty();
}

// "set LocalIp 192.168.0.18", "set Port 50000", "read config", "save".
QString payloadMeaning(Bytes payload) {
    const auto item = static_cast<ConfigItem>(payload[0]);
    const Bytes value = payload.subspan(1);
    switch (item) {
    case ConfigItem::ReadConfig:
        return u"read config"_s;
    case ConfigItem::Save:
        return u"save"_s;
    case ConfigItem::LocalIp:
    case ConfigItem::PeerIp:
    case ConfigItem::Gateway:
    case ConfigItem::SubnetMask:
        return u"set %1 %2"_s.arg(
            itemCodeText(payload[0]),
            QString::fromStdString(dottedAddress({value[0], value[1], value[2], value[3]})));
    case ConfigItem::Port:
        return u"set Port %1"_s.arg(value[0] | value[1] << 8);
    default:
        return u"set %1 %2"_s.arg(itemCodeText(payload[0]), QString::fromStdString(hexDump(value)));
    }
}

QString relayMeaning(const RelayCommandFrame& frame) {
    const bool all = frame.target == RelayCommandFrame::kAllRelays;
    const QString which = all ? u"all relays"_s : u"relay %1"_s.arg(frame.target + 1);
    if (frame.action == RelayCommandFrame::kRead)
        return u"read "_s + which;
    return which + (frame.value == 0x01 ? u" on"_s : u" off"_s);
}

std::optional<RelayCommandFrame> relayFrame(Bytes bytes) {
    if (bytes.size() != 7)
        return std::nullopt;
    const RelayCommandFrame frame{bytes[2], bytes[3], bytes[4]};
    if (!same(bytes, frame.bytes()))
        return std::nullopt;
    return frame;
}

QString relayStatusMeaning(std::uint8_t mask) {
    QStringList on;
    for (int relay = 1; relay <= 8; ++relay)
        if (mask & 1 << (relay - 1))
            on << QString::number(relay);
    return u"relay status %1, on: %2"_s.arg(QString::fromStdString(hexByte(mask)),
                                            on.isEmpty() ? u"none"_s : on.join(u' '));
}

QString recordMeaning(const ConfigBlock& block) {
    return u"config record %1 %2"_s.arg(QString::fromStdString(recordMacText(block)),
                                        QString::fromStdString(dottedAddress(block.localIp)));
}

} // namespace

QString FrameMeanings::describe(const TrafficEvent& event, std::optional<std::size_t> tcpRecordAt) {
    LastRequest& last = event.channel == TrafficEvent::Channel::Udp ? m_lastUdp : m_lastTcp;
    if (event.direction == TrafficEvent::Direction::Sent)
        return describeSent(event, last);
    return describeReceived(event, last, tcpRecordAt);
}

QString FrameMeanings::describeSent(const TrafficEvent& event, LastRequest& last) {
    const Bytes bytes = frameOf(event.bytes);
    if (same(bytes, discoveryRequest()))
        return u"search request"_s;
    if (same(bytes, deviceIdRequest())) {
        last = {Request::DeviceId, 0};
        return u"device ID request"_s;
    }
    if (same(bytes, buzzerRequest()))
        return u"buzzer"_s;
    if (const auto relay = relayFrame(bytes)) {
        last = {relay->action == RelayCommandFrame::kRead ? Request::RelayRead : Request::RelaySet,
                0};
        return relayMeaning(*relay);
    }
    const bool addressed = event.channel == TrafficEvent::Channel::Udp &&
                           bytes.size() > 1 + kAddressBytes && bytes[0] == kAddressedLead &&
                           isPayload(bytes.subspan(1 + kAddressBytes));
    const Bytes payload = addressed ? bytes.subspan(1 + kAddressBytes) : bytes;
    if (!isPayload(payload))
        return {};
    last = {Request::ConfigItem, payload[0]};
    const QString meaning = payloadMeaning(payload);
    if (!addressed)
        return meaning;
    return meaning + u" for "_s +
           QString::fromStdString(hexGroups(bytes.subspan(1, kAddressBytes)));
}

QString FrameMeanings::describeReceived(const TrafficEvent& event, const LastRequest& last,
                                        std::optional<std::size_t> tcpRecordAt) const {
    const Bytes frame = frameOf(event.bytes);
    const bool udp = event.channel == TrafficEvent::Channel::Udp;
    if (const auto mac = discoveryReplyMac(frame); mac && udp)
        return u"search reply "_s + QString::fromStdString(*mac);
    // The record a chunk carries behind cards is what the chunk brought.
    if (tcpRecordAt && !udp)
        if (const auto block = decodeConfigBlock(trimReply(frame.subspan(*tcpRecordAt))))
            return recordMeaning(*block);
    if (const auto card = udp ? decodeCardFrame(frame.first(std::min(frame.size(), kCardFrameHead)))
                              : leadingCard(frame))
        return u"card "_s + QString::fromStdString(*card);
    const ByteFrame reply = trimReply(frame);
    if (const auto block = udp ? decodeConfigBlock(reply) : std::nullopt)
        return recordMeaning(*block);
    switch (last.kind) {
    case Request::DeviceId:
        if (const std::string id = decodeDeviceId(frame); !id.empty())
            return u"device ID "_s + QString::fromStdString(id);
        break;
    case Request::RelaySet:
        if (isRelayAck(frame))
            return u"relay ack"_s;
        break;
    case Request::RelayRead:
        if (const auto mask = relayStatusMask(frame))
            return relayStatusMeaning(*mask);
        break;
    case Request::ConfigItem:
    case Request::None:
        break;
    }
    if (reply.size() == 2 && !itemCodeText(reply[0]).isEmpty())
        return u"ack %1 %2"_s.arg(itemCodeText(reply[0]),
                                  QString::fromStdString(hexByte(reply[1])));
    return {};
}

} // namespace rmt
