// The real window on the in-memory net: a test builds one, drives its
// controls by name and plays the peers through `net`.
#pragma once

#include "app/window/form1.h"
#include "controls_by_name.h"
#include "engines/engine_parts.h"
#include "fake_net.h"
#include "recording_notices.h"

#include <QApplication>
#include <memory>

namespace rmt::test {

struct WindowFixture {
    explicit WindowFixture(NetSettings settings = {}) {
        window = std::make_unique<Form1>(net, notices, std::move(settings));
    }
    // The controls by name, as the tests find them, in the window the
    // fixture holds now.
    Controls& controls() {
        if (!byName || &byName->root() != window.get())
            byName = std::make_unique<Controls>(*window);
        return *byName;
    }
    MainState& state() { return window->state(); }
    FormContext& form() { return window->context(); }
    Engines& engines() { return window->engines(); }
    // Clicks a button as the user does (only when it is enabled).
    void click(const QString& buttonName);
    // Ticks or clears a check box as the user does.
    void setChecked(const QString& checkName, bool on);

    FakeNetServices net;
    RecordingNotices notices;
    std::unique_ptr<Form1> window;
    std::unique_ptr<Controls> byName;
};

} // namespace rmt::test
