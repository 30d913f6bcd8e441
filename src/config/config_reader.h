// "Read Config" and the TimerIP tick: the time-out, the reply trimming, the
// display of a configuration record, or the hand-over of an acknowledgement.
#pragma once

#include "app/form_context.h"
#include "config/config_writer.h"

namespace rmt {

class ConfigReader {
public:
    ConfigReader(FormContext& form, ConfigWriter& writer) : m_form(form), m_writer(writer) {}

    void readConfigClicked(); // Command9
    void replyTick();         // TimerIP

private:
    void showRecord(Bytes reply); // the display branch

    FormContext& m_form;
    ConfigWriter& m_writer;
};

} // namespace rmt
