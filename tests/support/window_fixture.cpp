/*
 * Works the controls as a user could: a disabled one is left alone, and a check box is clicked
 * only when its state has to change.
 */
#include "window_fixture.h"

#include <QTest>

namespace rmt::test {

void WindowFixture::click(const QString& buttonName) {
    QPushButton& button = controls().button(buttonName);
    if (button.isEnabled())
        button.click();
}

void WindowFixture::setChecked(const QString& checkName, bool on) {
    QCheckBox& box = controls().check(checkName);
    if (box.isEnabled() && box.isChecked() != on)
        box.click();
}

} // namespace rmt::test
