/*
 * Shows on the form what the engines report about the reader link. The constructor ties the
 * engines' signals to member functions and small lambdas, and the rest runs from those signals. A
 * state change rewrites the state line through stateText() and marks the device ID and card number
 * as stale while the link is not connected. A fresh reading clears that mark, whereas a reconnect
 * alone leaves old values marked. m_wasUp and m_since carry the time the link came up from one
 * state change to the next.
 */
#include "app/window/reader_view.h"

#include "app/widgets/control_names.h"

#include "app/window/window_rules.h"
#include "app/widgets/window_texts.h"

#include <QTime>

namespace rmt {

using namespace Qt::StringLiterals;

ReaderView::ReaderView(FormContext& form) : m_form(form) {
    Engines& engines = form.engines;
    // The lambdas below keep this reference after the constructor returns. It names the form's own
    // controls, so those must outlive the view; the connections themselves end with the view,
    // which is their context object.
    Form1Controls& c = form.controls;
    connect(&engines, &Engines::readerLinkUp, this, &ReaderView::linkUp);
    connect(&engines, &Engines::readerLinkReady, this, &ReaderView::linkReady);
    connect(&engines, &Engines::readerLinkFailed, this, &ReaderView::linkFailed);
    connect(&engines, &Engines::readerStateChanged, this, &ReaderView::stateChanged);
    connect(&engines, &Engines::readerLinkClosed, this, [&c] { setCaption(*c.peizhi, "Connect"); });
    // The card lamp is red from a card's arrival until its number is shown.
    connect(&engines, &Engines::cardArrived, this, [&c] { c.ids->setState(LampState::Red); });
    connect(&engines, &Engines::cardRead, this, [&c](const QString& number) {
        c.ID1->setText(number);
        markStale(*c.ID1, false);
        c.ids->setState(LampState::White);
    });
    // The notice hidden here is the one linkReady() shows while the ID is still awaited.
    connect(&engines, &Engines::deviceIdRead, this, [this](const QString& deviceId) {
        m_form.controls.ID0->setText(deviceId);
        markStale(*m_form.controls.ID0, false);
        m_form.mainNotice.hide();
    });
}

void ReaderView::linkUp() {
    m_form.notices.message(WindowText::tr("equipment connect success！"),
                           WindowText::tr("warning"));
}

void ReaderView::linkReady() {
    m_form.controls.Command16->setEnabled(true);
    WindowRules::enableRelayButtons(m_form.controls, true);
    // The device ID may have come while the box was open.
    if (m_form.engines.deviceIdAwaited())
        m_form.mainNotice.show();
}

void ReaderView::linkFailed() {
    m_form.notices.message(
        WindowText::tr("And equipment connect lost, please confirm equipment network mode "
                       "and IP is correct, from the rev. Equipment"),
        WindowText::tr("warning"));
}

void ReaderView::stateChanged(const ReaderLinkState& state) {
    Form1Controls& c = m_form.controls;
    const bool up = state.phase == ReaderLinkState::Phase::Connected;
    // A link that stands keeps the time it came up.
    const QString now = QTime::currentTime().toString(u"hh:mm:ss"_s);
    // The exchange runs only for a connected state and tells whether the one before it was
    // connected too. Connected at 10:00:00 and reported connected again at 10:05:00, the line
    // still says 10:00:00; after a loss the next connection takes a new time.
    if (!up || !std::exchange(m_wasUp, true))
        m_since = now;
    m_wasUp = up;
    c.LinkState->setText(stateText(state, up ? m_since : now));
    c.Shape14->setState(up ? LampState::Red : LampState::Grey);
    if (state.phase != ReaderLinkState::Phase::Connected) {
        // An empty label has no old value to mark, so it gets the normal look.
        markStale(*c.ID0, !c.ID0->text().isEmpty());
        markStale(*c.ID1, !c.ID1->text().isEmpty());
    }
}

QString ReaderView::stateText(const ReaderLinkState& state, const QString& at) {
    using Phase = ReaderLinkState::Phase;
    using Why = ReaderLinkState::Why;
    QString why;
    switch (state.why) {
    case Why::None:
        break;
    case Why::ClosedByModule:
        why = WindowText::tr("closed by the module");
        break;
    case Why::TakenForConfiguration:
        why = WindowText::tr("taken for configuration");
        break;
    case Why::Error:
        why = WindowText::tr("error: %1").arg(state.error);
        break;
    case Why::TimedOut:
        why = WindowText::tr("no answer in time");
        break;
    case Why::ClosedHere:
        why = WindowText::tr("closed here");
        break;
    }
    switch (state.phase) {
    case Phase::Connecting:
        return WindowText::tr("connecting to %1 …").arg(state.host);
    case Phase::Connected: {
        QString line =
            state.listForConfiguration
                ? WindowText::tr(
                      "connected to %1 since %2 (the device list is used for configuration)")
                      .arg(state.host, at)
                : WindowText::tr("connected to %1 since %2").arg(state.host, at);
        // Zero or less adds nothing. The division is by 1000.0 to keep fractions: 2500 ms shows as
        // 2.5 s.
        if (state.deviceIdMissedAfterMs > 0)
            line = WindowText::tr("%1, no device ID from the reader in %2 s")
                       .arg(line)
                       .arg(state.deviceIdMissedAfterMs / 1000.0);
        return line;
    }
    case Phase::Lost:
        return WindowText::tr("lost at %1, %2").arg(at, why);
    case Phase::Failed:
        return WindowText::tr("no link to %1 at %2, %3").arg(state.host, at, why);
    }
    // Reached only by a phase outside the enumerators, as each case above returns.
    return {};
}

void ReaderView::markStale(QLabel& label, bool stale) {
    // Palette roles rather than fixed colours let the label follow the palette in use.
    label.setForegroundRole(stale ? QPalette::PlaceholderText : QPalette::WindowText);
    label.setProperty("stale", stale);
    label.setToolTip(stale ? WindowText::tr("Read on a link that has gone since") : QString());
}

} // namespace rmt
