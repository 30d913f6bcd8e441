// Opening and closing the window, and the small handlers that only switch
// modes or enable other controls.
#pragma once

#include "app/window/form_context.h"

#include <QDialog>

namespace rmt {

class WindowRules {
public:
    WindowRules(FormContext& form, QDialog& readerHelp) : m_form(form), m_readerHelp(readerHelp) {}

    void open(const QString& localAddress);
    void close();

    void directIpClicked();          // Check2
    void enableOperateClicked();     // Check3
    void modeChanged(int index);     // workways
    void cardTypeChanged(int index); // KANUM
    void readerHelpChosen();         // menu Help, item shuoming

    // The 19 relay panel buttons, always enabled or disabled together.
    static void enableRelayButtons(Form1Controls& controls, bool enabled);
    // The device lists were emptied: "Connect"/"CONFIG" and "Read Config"
    // have no module to act on until a row is chosen.
    static void devicesCleared(Form1Controls& controls);

private:
    FormContext& m_form;
    QDialog& m_readerHelp;
};

} // namespace rmt
