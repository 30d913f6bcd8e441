// The relay panel: the nineteen buttons that run B1..B19, and the captions,
// lamps and countdown that the relay commands report.
#pragma once

#include "app/form_context.h"

#include <QObject>
#include <array>
#include <string>

namespace rmt {

class RelayView : public QObject {
    Q_OBJECT
public:
    explicit RelayView(FormContext& form);

    // Click of C1..C8, R1..R8, Con, Coff or Cread.
    void buttonClicked(const QString& buttonName);
    // The names of those nineteen buttons, C1 first.
    static QStringList buttonNames();

private:
    // The reader link went at `at` (hh:mm:ss): what the lamps showed may no
    // longer hold.
    void linkGone(const QString& at);
    void showChange(const RelayPanelChange& change);

    FormContext& m_form;
};

} // namespace rmt
