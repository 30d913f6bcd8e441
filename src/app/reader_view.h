// The reader panel: link up and down, the device ID, the card number and the
// card lamp, as the reader link reports them.
#pragma once

#include "app/form_context.h"

#include <QObject>

namespace rmt {

class ReaderView : public QObject {
    Q_OBJECT
public:
    explicit ReaderView(FormContext& form);

private:
    void linkUp();
    void linkReady();
    void linkFailed();

    FormContext& m_form;
};

} // namespace rmt
