#include "app/reader_view.h"

#include "app/control_names.h"

#include "app/window_rules.h"

namespace rmt {

using namespace Qt::StringLiterals;

ReaderView::ReaderView(FormContext& form) : m_form(form) {
    ReaderLink& reader = form.engines.reader;
    Controls& c = form.controls;
    connect(&reader, &ReaderLink::linkUp, this, &ReaderView::linkUp);
    connect(&reader, &ReaderLink::linkReady, this, &ReaderView::linkReady);
    connect(&reader, &ReaderLink::linkFailed, this, &ReaderView::linkFailed);
    connect(&reader, &ReaderLink::linkClosed, this,
            [&c] { c.button(control::peizhi).setText(u"Connect"_s); });
    connect(&reader, &ReaderLink::chunkArrived, this,
            [&c] { c.lamp(control::ids).setColor(Lamp::red()); });
    connect(&reader, &ReaderLink::cardRead, this,
            [&c](const QString& number) { c.label(control::ID1).setText(number); });
    connect(&reader, &ReaderLink::cardAnswered, this,
            [&c] { c.lamp(control::ids).setColor(Lamp::white()); });
    connect(&reader, &ReaderLink::deviceIdRead, this, [this](const QString& deviceId) {
        m_form.controls.label(control::ID0).setText(deviceId);
        m_form.mainNotice.hide();
    });
}

void ReaderView::linkUp() {
    m_form.notices.message(u"equipment connect success！"_s, u"warning"_s);
}

void ReaderView::linkReady() {
    m_form.controls.button(control::Command16).setEnabled(true);
    WindowRules::enableRelayButtons(m_form.controls, true);
    m_form.mainNotice.show();
}

void ReaderView::linkFailed() {
    m_form.notices.message(u"And equipment connect lost, please confirm equipment network mode "
                           u"and IP is correct, from the rev. Equipment"_s,
                           u"warning"_s);
}

} // namespace rmt
