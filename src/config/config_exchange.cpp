#include "config/config_exchange.h"

#include "config/codec_block.h"
#include "config/codec_frame.h"

#include <algorithm>
#include <utility>

namespace rmt {

ConfigExchange::ConfigExchange(Session& session, ConfigChannel& channel,
                               IntervalTimer& repeatTimer)
    : m_session(session), m_channel(channel), m_repeatTimer(repeatTimer) {}

void ConfigExchange::chooseModule(const QString& mac, const QString& address) {
    // The address learnt from an acknowledgement stays while the module does.
    if (mac != m_mac || !address.isEmpty())
        m_address = address;
    m_mac = mac;
}

SendStatus ConfigExchange::request(Bytes payload, Awaited awaited, Route route,
                                   Patience patience, Handlers handlers) {
    cancel();
    m_payload.assign(payload.begin(), payload.end());
    m_awaited = awaited;
    m_route = route;
    m_handlers = std::move(handlers);
    m_overTcp = route == Route::Transport && m_session.transport == Transport::Tcp;
    // A card the chunks cut before the request goes on in this request's
    // stream: its rest is no part of the answer.
    if (m_overTcp) {
        const ByteFrame cardStart = m_session.readerStream.takeCardStart();
        m_tcpStream.append(cardStart);
        m_tcpStream.requestSent();
    }
    m_patience = paced(patience);
    const SendStatus sent = sendTry();
    if (sent != SendStatus::Sent)
        return sent;
    m_awaiting = true;
    restartTimer(m_session.timerIP, m_patience.waitMs);
    if (m_patience.repeatMs > 0)
        restartTimer(m_repeatTimer, m_patience.repeatMs);
    return sent;
}

// Over TCP nothing is lost on the way, and there the reply tick stays.
Patience ConfigExchange::paced(Patience patience) const {
    if (m_pace == AnswerPace::AtOnce && !m_overTcp && patience.repeatMs > 0)
        patience.repeatMs =
            std::min(patience.repeatMs, std::max(1, patience.waitMs / kLeastTriesAtOnce));
    return patience;
}

SendStatus ConfigExchange::sendTry() {
    ++m_tries;
    return m_route == Route::ByMac ? m_channel.sendByMac(m_payload)
                                   : m_channel.sendConfigPayload(m_payload);
}

void ConfigExchange::cancel() {
    m_awaiting = false;
    m_refused = false;
    m_answer.reset();
    m_tries = 0;
    m_tcpStream.clear();
    m_tcpReply.clear();
    m_lateNotice = {};
    m_repeatTimer.stop();
    m_session.timerIP.stop();
}

void ConfigExchange::noticeLate(std::function<void()> noticed) {
    if (m_awaited.kind == Awaited::Kind::Acknowledgement && !m_overTcp)
        m_lateNotice = std::move(noticed);
}

void ConfigExchange::repeatTick() {
    m_repeatTimer.stop();
    if (!m_awaiting || m_answer)
        return;
    // A try that could not be answered before the wait ends is not made.
    if (m_tries * m_patience.repeatMs >= m_patience.waitMs)
        return;
    // Every request is an absolute value or a read: the module may take it
    // twice (an acknowledgement lost on the way back) without harm.
    sendTry();
    emit repeated(m_tries);
    restartTimer(m_repeatTimer, m_patience.repeatMs);
}

void ConfigExchange::datagramArrived(const QByteArray& bytes, const QString& sender) {
    const Bytes view{reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size())};
    if (!m_awaiting && m_lateNotice)
        return considerLate(view, sender);
    // What no request awaits is left alone; the traffic log has it.
    if (!m_awaiting || m_answer || m_overTcp)
        return;
    consider(view, sender);
}

void ConfigExchange::chunkArrived(const QByteArray& bytes) {
    if (!m_awaiting)
        return;
    m_tcpStream.append({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size())});
    while (const std::optional<ReaderFrame> frame =
               m_tcpStream.next(ReaderStream::Awaiting::ConfigAnswer)) {
        if (frame->kind == ReaderFrame::Kind::Card && m_cardHandler && m_cardHandler(frame->bytes))
            continue;
        if (!m_answer)
            m_tcpReply.insert(m_tcpReply.end(), frame->bytes.begin(), frame->bytes.end());
    }
    if (m_answer)
        return;
    // A refusal and a later acknowledgement may come in one chunk.
    while (m_awaited.kind == Awaited::Kind::Acknowledgement &&
           matchRefusal(m_tcpReply, m_awaited.command)) {
        consider(Bytes(m_tcpReply).first(2), {});
        m_tcpReply.erase(m_tcpReply.begin(), m_tcpReply.begin() + 2);
    }
    if (m_tcpReply.size() >= 2)
        consider(m_tcpReply, {});
}

bool ConfigExchange::countsAsRecord(Bytes reply, const QString& sender) const {
    const std::optional<ConfigBlock> block = decodeConfigBlock(reply);
    // Over TCP the link leads to one module; its record may come in pieces.
    if (m_overTcp)
        return block.has_value();
    const bool fromAddress = !m_address.isEmpty() && sender == m_address;
    if (!block)
        return m_awaited.takesShortReply && fromAddress && reply.size() >= 2;
    if (fromAddress && m_awaited.recordFromAddress)
        return true;
    const std::optional<DeviceAddress> target = deviceAddressOf(m_mac.toStdString());
    return target && recordCarriesMac(*block, *target);
}

bool ConfigExchange::fromModule(const QString& sender) const {
    return m_overTcp || m_address.isEmpty() || sender == m_address;
}

void ConfigExchange::considerLate(Bytes bytes, const QString& sender) {
    if (fromModule(sender) && matchAcknowledgement(trimReply(bytes), m_awaited.command))
        std::exchange(m_lateNotice, {})();
}

void ConfigExchange::consider(Bytes bytes, const QString& sender) {
    const ByteFrame reply = trimReply(bytes);
    // A card the module's reader pushed over UDP is shown and answered too.
    if (!m_overTcp && !m_address.isEmpty() && sender == m_address && m_cardHandler &&
        m_cardHandler(reply))
        return;
    if (m_awaited.kind == Awaited::Kind::Record) {
        if (countsAsRecord(reply, sender))
            accept({reply, sender});
        return;
    }
    if (fromModule(sender) && matchAcknowledgement(reply, m_awaited.command)) {
        if (m_address.isEmpty() && !m_overTcp)
            m_address = sender;
        return accept({reply, sender});
    }
    if (fromModule(sender) && matchRefusal(reply, m_awaited.command)) {
        if (!std::exchange(m_refused, true) && m_handlers.refused)
            m_handlers.refused();
    }
}

void ConfigExchange::accept(Reply reply) {
    m_answer = std::move(reply);
    m_repeatTimer.stop();
    // Nothing in consider() or datagramArrived() follows the accept, so the
    // handlers may send the next request from here.
    if (m_pace == AnswerPace::AtOnce && !m_overTcp)
        return handOn();
    restartTimer(m_session.timerIP, m_session.times().replyTick);
}

void ConfigExchange::replyTick() {
    putToRest(m_session.timerIP);
    if (m_awaiting)
        handOn();
}

void ConfigExchange::handOn() {
    const Handlers handlers = m_handlers;
    const std::optional<Reply> answer = m_answer;
    const int tries = m_tries;
    const bool refused = m_refused;
    cancel();
    if (answer) {
        if (handlers.answered)
            handlers.answered(*answer);
    } else if (handlers.unanswered) {
        handlers.unanswered(tries, refused);
    }
}

} // namespace rmt
