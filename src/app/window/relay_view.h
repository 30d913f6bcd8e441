// The relay panel: the nineteen buttons that run B1..B19, and the captions,
// lamps and countdown that the relay commands report.
#pragma once

#include "app/window/form_context.h"

#include <QObject>
#include <array>
#include <string>

namespace rmt {

class RelayView : public QObject {
    Q_OBJECT
public:
    explicit RelayView(FormContext& form);

    // Click of C1..C8, R1..R8, Con, Coff or Cread: runs B1..B19.
    void buttonClicked(int procedure);
    // Those nineteen buttons, C1 first: button i runs B(i + 1).
    static std::array<QPushButton*, 19> buttons(Form1Controls& controls);

private:
    // The relay states and bars the engine reports, in the lamps' colours.
    void showChange(const RelayPanelChange& change);
    // The tooltip of a relay reported unknown: since now, the reader link went.
    static QString unknownSince();

    FormContext& m_form;
};

} // namespace rmt
