// "Search Device", "SCAN" over UDP and the two device lists: the window's
// side of the device search and of choosing a device.
#pragma once

#include "app/window/form_context.h"
#include "app/window/sweep_view.h"

#include <QObject>
#include <optional>

namespace rmt {

class DiscoveryView : public QObject {
    Q_OBJECT
public:
    DiscoveryView(FormContext& form, SweepView& sweep);

    void searchDeviceClicked(); // Command16
    void scanClicked();         // Commands: common steps, then UDP branch or the sweep
    void listIpSelected(int row);
    void listMacSelected(int row);
    void noDevicesWhyClicked(); // NoDevicesWhy: what the last search tried and saw

private:
    void fillSearchOn();
    std::optional<SearchScope> chosenScope() const;
    SearchStart startSearch(ListUse use);
    // The box for a search that did not start.
    void reportFailure(SearchStart start);
    void reportBindFailure();
    void reportSendFailure();

    void deviceFound(const FoundDevice& device);
    void deviceCountFull();
    void windowEnded(int found);
    void socketFailed();

    FormContext& m_form;
    Engines& m_engines;
    SweepView& m_sweep;
};

} // namespace rmt
