// "Connect"/"CONFIG" and "Read Config": the window's side of configuration.
#pragma once

#include "app/form_context.h"

#include <QObject>

namespace rmt {

class ConfigView : public QObject {
    Q_OBJECT
public:
    explicit ConfigView(FormContext& form);

    void peizhiClicked();
    void readConfigClicked(); // Command9

private:
    void prepareLink();
    void startSequence();

    void stepAcknowledged(const QString& statusText);
    void writeStopped(const WriteStop& why);
    void recordArrived();
    void recordTooShort(const QString& text);
    void noAnswer();

    FormContext& m_form;
    Engines& m_engines;
};

} // namespace rmt
