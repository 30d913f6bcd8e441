// The tests' way to the window's controls: by the names the window gives
// them (app/widgets/control_names.h), as a user or assistive technology finds them.
#pragma once

#include "app/widgets/lamp.h"
#include "app/widgets/status_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringView>
#include <QWidget>

namespace rmt::test {

class Controls {
public:
    explicit Controls(QWidget& root) : m_root(root) {}
    const QWidget& root() const { return m_root; }

    QPushButton& button(QStringView name) { return get<QPushButton>(name); }
    QLineEdit& text(QStringView name) { return get<QLineEdit>(name); }
    QLabel& label(QStringView name) { return get<QLabel>(name); }
    QListWidget& list(QStringView name) { return get<QListWidget>(name); }
    QComboBox& combo(QStringView name) { return get<QComboBox>(name); }
    QCheckBox& check(QStringView name) { return get<QCheckBox>(name); }
    QRadioButton& option(QStringView name) { return get<QRadioButton>(name); }
    QGroupBox& frame(QStringView name) { return get<QGroupBox>(name); }
    Lamp& lamp(QStringView name) { return get<Lamp>(name); }
    StatusBox& statusBox(QStringView name) { return get<StatusBox>(name); }

    template <class T> T& get(QStringView name) {
        T* widget = m_root.findChild<T*>(name.toString());
        if (!widget)
            qFatal("no control named %s", qPrintable(name.toString()));
        return *widget;
    }

private:
    QWidget& m_root;
};

} // namespace rmt::test
