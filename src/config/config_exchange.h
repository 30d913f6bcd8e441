// One configuration request in flight to one module, and the replies that
// count for it. The frame goes out again, identical, until its answer comes
// or its wait runs out; the wait is fixed when the first try goes out, and
// nothing that arrives from elsewhere moves it or stands in for the answer.
//
// A reply counts only from the module being configured: an acknowledgement
// (or refusal) from the address it was found at, or, when that is not known,
// from the sender of its first acknowledgement; a record by the MAC it
// carries. Over TCP the link leads to that one module, and what it sends is
// split like the reader's stream, so cards are taken out first. The answer
// is handed on one reply tick after it came, as the screen's texts expect,
// or, for a caller that shows no such texts, as soon as a datagram brings it;
// such a caller's requests over UDP go out more often within the same wait.
#pragma once

#include "common/bytes.h"
#include "config/answer_pace.h"
#include "config/config_channel.h"
#include "net/interval_timer.h"
#include "session/reader_stream.h"
#include "session/session.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace rmt {

// What a request waits for.
struct Awaited {
    enum class Kind { Acknowledgement, Record } kind = Kind::Acknowledgement;
    std::uint8_t command = 0; // the acknowledged item's command byte
    // A record whose MAC is the module's counts from any address. With
    // this, any record from the address the module was found at counts too
    // (whose it is, is then for the caller to judge).
    bool recordFromAddress = false;
    // And a reply from that address too short to be a record (shown as such).
    bool takesShortReply = false;
};

// How a request travels.
enum class Route {
    Transport, // by MAC over UDP, or bare over the TCP link, as the session says
    ByMac,     // by MAC over UDP whatever the transport: the module may have moved
};

// When it goes out again and how long it may take.
struct Patience {
    int waitMs = 0;   // from the first try to the end
    int repeatMs = 0; // between tries
};

class ConfigExchange : public QObject {
    Q_OBJECT
public:
    // What the module sent that counts, as the trimmed reply, with the
    // address it came from (empty over TCP).
    struct Reply {
        ByteFrame bytes;
        QString sender;
    };
    struct Handlers {
        std::function<void(const Reply&)> answered = {}; // one reply tick after the answer came
        std::function<void()> refused = {};              // at once; the wait goes on
        std::function<void(int tries, bool refused)> unanswered = {}; // the wait ran out
    };
    // Shows and answers a card that came on the configuration link; false
    // when the bytes are no card.
    using CardHandler = std::function<bool(Bytes)>;

    ConfigExchange(Session& session, ConfigChannel& channel, IntervalTimer& repeatTimer);

    void setCardHandler(CardHandler handler) { m_cardHandler = std::move(handler); }
    void setAnswerPace(AnswerPace pace) { m_pace = pace; }

    // The module the requests that follow go to: its MacText, and the address
    // it was found at (empty when not known: the first acknowledgement tells).
    void chooseModule(const QString& mac, const QString& address);
    const QString& moduleAddress() const { return m_address; }

    // Sends the first try; false (and nothing awaited) when it could not go out.
    // At the network's pace over UDP the tries come closer, at least
    // kLeastTriesAtOnce of them in the same wait.
    SendStatus request(Bytes payload, Awaited awaited, Route route, Patience patience,
                       Handlers handlers);
    // Nothing is awaited any more; the timers are at rest.
    void cancel();
    // After a wait that ran out and the request given up: should its
    // acknowledgement still come from the module, `noticed` is told, once,
    // until the next request or cancel(). It answers nothing: the request
    // is over, and no handler of it runs again.
    void noticeLate(std::function<void()> noticed);
    bool awaiting() const { return m_awaiting; }
    bool overTcp() const { return m_awaiting && m_overTcp; }
    bool awaitsDatagram() const { return m_awaiting && !m_overTcp; }
    // The try under way: 1 for the first.
    int tries() const { return m_tries; }

    // Winsockudp outside the discovery window; Winsock1 while overTcp().
    void datagramArrived(const QByteArray& bytes, const QString& sender);
    void chunkArrived(const QByteArray& bytes);
    // TimerIP: the reply tick after an answer, else the end of the wait.
    void replyTick();
    // The repeat timer: the next try.
    void repeatTick();

signals:
    // A try after the first went out.
    void repeated(int tryNumber);

private:
    void consider(Bytes bytes, const QString& sender);
    void considerLate(Bytes bytes, const QString& sender);
    bool fromModule(const QString& sender) const;
    bool countsAsRecord(Bytes reply, const QString& sender) const;
    void accept(Reply reply);
    Patience paced(Patience patience) const;
    SendStatus sendTry();
    // Hands the answer (or its absence) to the handlers of the request.
    void handOn();

    Session& m_session;
    ConfigChannel& m_channel;
    IntervalTimer& m_repeatTimer;
    CardHandler m_cardHandler;
    AnswerPace m_pace = AnswerPace::ReplyTick;
    QString m_mac;
    QString m_address;
    bool m_awaiting = false;
    bool m_overTcp = false;
    bool m_refused = false;
    std::optional<Reply> m_answer; // taken, waiting for its reply tick
    ByteFrame m_payload;
    Awaited m_awaited;
    Route m_route = Route::Transport;
    Patience m_patience;
    Handlers m_handlers;
    std::function<void()> m_lateNotice; // the request given up, still noticed
    int m_tries = 0;
    ReaderStream m_tcpStream; // what the TCP link sent since the request
    ByteFrame m_tcpReply;     // its bytes that are no card, in order
};

} // namespace rmt
