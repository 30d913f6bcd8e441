// The reader panel: link up and down with its state line, the device ID,
// the card number and the card lamp, as the reader link reports them.
#pragma once

#include "app/window/form_context.h"

#include <QObject>

class QLabel;

namespace rmt {

struct ReaderLinkState;

class ReaderView : public QObject {
    Q_OBJECT
public:
    explicit ReaderView(FormContext& form);

    // The text of the link state line for a state reached at time `at`.
    static QString stateText(const ReaderLinkState& state, const QString& at);
    // A value read on a link that has gone since is shown as stale.
    static void markStale(QLabel& label, bool stale);

private:
    void linkUp();
    void linkReady();
    void linkFailed();
    void stateChanged(const ReaderLinkState& state);

    FormContext& m_form;
    bool m_wasUp = false; // the last state shown was a standing link
    QString m_since;      // when it came up
};

} // namespace rmt
