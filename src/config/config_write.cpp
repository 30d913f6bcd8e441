/*
 * Writes configuration items to a module one at a time, counting step numbers downwards and
 * sending the next item only once the last was acknowledged. SENDW() finds and sends a step; the
 * exchange then calls acknowledged() or unanswered(), which go on, start over, stop or report the
 * outcome of Save. The counter drops as soon as a step is out, so the step in flight is
 * m_configStep + 1. Over TCP, or when only some items are chosen, the module's record is read
 * before the first item goes out.
 */
#include "config/config_write.h"

#include "config/codec_preview.h"
#include "config/codec_steps.h"

#include <algorithm>

namespace rmt {

namespace {
// Steps that send nothing and only lead on: 13 to 11, 3 to 2 to 1.
constexpr std::int16_t kLeadsToPppoe = 13;
constexpr std::int16_t kPppoeStep = 11;
constexpr std::int16_t kLeadsOnHigh = 3;
constexpr std::int16_t kLeadsOnLow = 2;
} // namespace

ConfigWrite::ConfigWrite(Session& session, ConfigChannel& channel, ConfigExchange& exchange)
    : m_session(session), m_channel(channel), m_exchange(exchange) {
    connect(&m_exchange, &ConfigExchange::repeated, this, [this](int tryNumber) {
        // With step 11 in flight the counter already stands at 10, hence the + 1. The read before
        // the write repeats through the same exchange, but m_awaiting is false then, so its tries
        // are not reported as steps.
        if (const auto step = writeStep(m_configStep + 1); m_awaiting && step)
            emit stepSent(itemNumber(), m_itemCount, step->item, tryNumber);
    });
}

namespace {
// An order without a list sends every item. Save goes out even when the list leaves it out, since
// the chosen items would otherwise not be stored.
bool orderSends(const WriteOrder& order, ConfigItem item) {
    const auto& chosen = order.items;
    return !chosen || item == ConfigItem::Save ||
           std::find(chosen->begin(), chosen->end(), item) != chosen->end();
}
} // namespace

std::optional<InputFault> checkWriteInputs(const WriteOrder& order) {
    if (!order.items)
        return checkSequenceInputs(order.inputs, order.withIdConfig);
    // Only items that will be sent are encoded on trial, so a bad input for an item left out does
    // not block the write. The first fault in sequence order is returned.
    for (ConfigItem item : sequenceItems(order.withIdConfig))
        if (orderSends(order, item))
            if (auto fault = encodeConfigItem(item, order.inputs).fault)
                return fault;
    return std::nullopt;
}

bool ConfigWrite::sends(ConfigItem item) const {
    return orderSends(m_order, item);
}

void ConfigWrite::start(WriteOrder order) {
    m_order = std::move(order);
    m_channel.setTarget(m_order.module);
    m_configStep = m_order.withIdConfig ? kFirstStepWithIdConfig : kFirstStep;
    // Ends whatever request was still waiting, so a late answer to it cannot move the new write's
    // counter.
    m_exchange.cancel();
    m_awaiting = false;
    m_written.clear();
    m_before.reset();
    m_acknowledgedAny = false;
    m_restarted = false;
    m_saveUnacknowledged = false;
    m_firstStep = m_configStep;
    const auto items = sequenceItems(m_order.withIdConfig);
    m_itemCount = static_cast<int>(
        std::count_if(items.begin(), items.end(), [this](ConfigItem i) { return sends(i); }));
    // The inputs are checked before anything is sent, so a bad one cannot leave the module with
    // half of the items.
    if (const auto fault = checkWriteInputs(m_order))
        return stop({.cause = WriteStop::Cause::BadInput, .fault = fault});
    // Over TCP the link may lead to another module than the one chosen; a
    // write of some items must know the others, which Save stores too.
    if (m_session.transport == Transport::Tcp || m_order.items)
        return readModuleFirst();
    SENDW();
}

void ConfigWrite::stop(const WriteStop& why) {
    m_awaiting = false;
    m_configStep = kAtRest; // over: nothing more goes out for it
    m_exchange.cancel();
    // An acknowledgement that still comes is only told: the write was
    // reported failed, and its user may have gone on since.
    if (why.cause == WriteStop::Cause::Unanswered)
        m_exchange.noticeLate([this, item = why.refused] { emit lateAcknowledgement(item); });
    emit stopped(why);
}

int ConfigWrite::stepWait(ConfigItem item) const {
    const ProtocolTimes& times = m_session.times();
    return item == ConfigItem::Save ? times.saveStep : times.itemStep;
}

void ConfigWrite::chooseModule() {
    m_exchange.chooseModule(m_channel.macParts().join(u'-'), m_channel.targetAddress());
}

void ConfigWrite::readModuleFirst() {
    const TargetStatus target = m_channel.rebuildMacParts();
    // Over TCP a missing MacText is no obstacle, because the link itself leads to one module; over
    // UDP the request could not be addressed.
    if (m_session.transport != Transport::Tcp && target != TargetStatus::Ready)
        return stop({.cause = WriteStop::Cause::BadTarget,
                     .target = target,
                     .mac = m_channel.macParts().join(u'-')});
    chooseModule();
    emit checkingModule();
    const ProtocolTimes& times = m_session.times();
    const ConfigPayload request = encodeConfigItem(ConfigItem::ReadConfig, {}).payload;
    // A record from the known address counts even with a foreign MAC; that is how moduleRead()
    // gets to see, and report, a wrong module.
    const SendStatus sent = m_exchange.request(
        request, {Awaited::Kind::Record, 0, true}, Route::Transport,
        {times.readFirst, times.repeatEvery}, // a step of the write, tried as its items
        {.answered = [this](const ConfigExchange::Reply& reply) { moduleRead(reply); },
         .unanswered = [this](int, bool) { stop({.cause = WriteStop::Cause::NoRecord}); }});
    if (sent != SendStatus::Sent)
        stop({.cause = WriteStop::Cause::NotSent, .send = sent});
}

void ConfigWrite::moduleRead(const ConfigExchange::Reply& reply) {
    const std::optional<ConfigBlock> block = decodeConfigBlock(reply.bytes);
    if (!block)
        return stop({.cause = WriteStop::Cause::NoRecord});
    const QString chosen = m_channel.macParts().join(u'-');
    const QString found = QString::fromStdString(recordMacText(*block));
    const std::optional<DeviceAddress> target = deviceAddressOf(chosen.toStdString());
    // Without a valid MacText there is nothing to compare, and the module that answered is
    // accepted.
    if (target && !recordCarriesMac(*block, *target))
        return stop({.cause = WriteStop::Cause::WrongModule,
                     .mac = chosen,
                     .found = found,
                     .address = m_session.transport == Transport::Tcp
                                    ? m_session.winsock1.remoteHost()
                                    : reply.sender});
    // Kept from before the first item goes out: the read-back needs it to find items that changed
    // without being written.
    m_before = block;
    SENDW();
}

// Calls itself until it reaches a step that sends or a number without a step. From 3, for example,
// it passes through 2 to 1 and looks that step up.
void ConfigWrite::SENDW() {
    const TargetStatus target = m_channel.rebuildMacParts();
    switch (m_configStep) {
    case kLeadsToPppoe:
        m_configStep = kPppoeStep;
        return SENDW();
    case kLeadsOnHigh:
    case kLeadsOnLow:
        m_configStep = static_cast<std::int16_t>(m_configStep - 1);
        return SENDW();
    default:
        break;
    }
    const auto step = writeStep(m_configStep);
    if (!step) {
        // No step has this number: the sequence is over, or was never started.
        m_configStep = static_cast<std::int16_t>(m_configStep - 1);
        return;
    }
    if (!sends(step->item)) {
        m_configStep = static_cast<std::int16_t>(m_configStep - 1);
        return SENDW();
    }
    // The target is rebuilt for each step, so one that is no longer usable stops a UDP write here,
    // before the next item goes out.
    if (m_session.transport != Transport::Tcp && target != TargetStatus::Ready)
        return stop({.cause = WriteStop::Cause::BadTarget,
                     .target = target,
                     .mac = m_channel.macParts().join(u'-')});
    const ItemEncoding item = encodeConfigItem(step->item, m_order.inputs);
    if (item.fault)
        return stop({.cause = WriteStop::Cause::BadInput, .fault = item.fault});
    chooseModule();
    sendStep(step->item, item.payload);
}

ConfigExchange::Handlers ConfigWrite::stepHandlers(ConfigItem item) {
    return {
        .answered = [this, item](const ConfigExchange::Reply&) { acknowledged(item); },
        .refused = [this, item] { emit itemRefused(item); },
        .unanswered = [this, item](int tries, bool refused) { unanswered(item, tries, refused); }};
}

void ConfigWrite::sendStep(ConfigItem item, const ConfigPayload& payload) {
    const Awaited awaited{Awaited::Kind::Acknowledgement, commandByte(item)};
    const Patience patience{stepWait(item), m_session.times().repeatEvery};
    if (const SendStatus sent =
            m_exchange.request(payload, awaited, Route::Transport, patience, stepHandlers(item));
        sent != SendStatus::Sent)
        return stop({.cause = WriteStop::Cause::NotSent, .send = sent});
    // Added once per item and only after the first try went out; the exchange's repeats do not add
    // to it. The read-back compares the record with this list.
    m_written.push_back(payload);
    m_awaiting = true;
    m_configStep = static_cast<std::int16_t>(m_configStep - 1);
    emit stepSent(itemNumber(), m_itemCount, item, 1);
}

void ConfigWrite::acknowledged(ConfigItem item) {
    m_awaiting = false;
    m_acknowledgedAny = true;
    emit stepAcknowledged(QString::fromStdString(acknowledgementText(item, m_order.inputs)));
    SENDW();
    // Reported after SENDW(), so the counter has moved on before the read-back makes its own
    // request.
    if (item == ConfigItem::Save)
        emit saved();
}

void ConfigWrite::unanswered(ConfigItem item, int tries, bool refused) {
    m_awaiting = false;
    // A refusing module does answer, so there is no fresh start and the link stays open.
    if (refused)
        return stop({.cause = WriteStop::Cause::Refused, .refused = item});
    if (item == ConfigItem::Save) {
        // The module may have saved and restarted before its answer left.
        m_saveUnacknowledged = true;
        m_session.winsock1.close();
        return emit saveUnanswered(tries);
    }
    // One fresh start is allowed per write, and only if some item was acknowledged. If the second
    // item stays silent, all go out again from the first; another silence then stops the write. A
    // silent first item stops it at once.
    if (m_acknowledgedAny && !std::exchange(m_restarted, true)) {
        emit restarting(item, tries);
        m_configStep = m_firstStep;
        // The items are sent again from the start, so payloads kept from the first round would be
        // listed twice.
        m_written.clear();
        return SENDW();
    }
    m_session.winsock1.close();
    stop({.cause = WriteStop::Cause::Unanswered, .refused = item, .tries = tries});
}

} // namespace rmt
