// "SCAN"/"STOP" in the "direct ip" mode: the window's side of the TCP sweep.
#pragma once

#include "app/form_context.h"

#include <QObject>

namespace rmt {

class SweepView : public QObject {
    Q_OBJECT
public:
    explicit SweepView(FormContext& form);

    void scanClicked(); // after the common steps of "SCAN"

private:
    void started();
    void probing(const QString& address);
    void hostFound(int row, const QString& address);
    void completed();
    void refused(const QString& problem);

    FormContext& m_form;
    AddressSweep& m_sweep;
};

} // namespace rmt
