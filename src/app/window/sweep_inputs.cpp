/*
 * Turns the sweep boxes into a checked SweepInputs. The network comes either from the typed octets
 * or from this PC's own address, then the last host, time per host and number of probes are
 * checked in turn. The first bad entry ends the reading with its message in `problem`, and the
 * fields after it keep their initial values, so a caller has to look at `problem` before using the
 * numbers.
 */
#include "app/window/sweep_inputs.h"

#include "app/widgets/control_names.h"
#include "protocol/address_text.h"
#include "protocol/module_values.h"

#include <algorithm>
#include <optional>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// The boxes take five digits at most.
constexpr qsizetype kLongestNumber = 5;

// Plain decimal digits only: a sign, blanks or a fraction would make an
// address the socket layer reads differently from what the user sees.
std::optional<int> numberIn(const QString& text, int low, int high) {
    // Checked before the conversion, so a longer text is refused even if leading zeros make its
    // value small.
    if (text.size() > kLongestNumber)
        return std::nullopt;
    return wholeNumber(text.toStdString(), low, high);
}

std::optional<QString> networkOf(const QStringList& octets) {
    // Parts after the third are ignored: 192, 168, 0, 17 passes on 192, 168 and 0. A shorter list,
    // such as an empty one, gives no network.
    if (octets.size() < 3)
        return std::nullopt;
    const std::string parts[] = {octets[0].toStdString(), octets[1].toStdString(),
                                 octets[2].toStdString()};
    const auto network = networkOfOctets({parts[0], parts[1], parts[2]});
    if (!network)
        return std::nullopt;
    return QString::fromStdString(*network);
}

} // namespace

SweepInputs readSweepInputs(Form1Controls& controls, const QStringList& localIpParts,
                            int maxProbes) {
    SweepInputs inputs;
    if (controls.SweepTypedNet->isChecked()) {
        const auto network =
            networkOf({controls.DirectIp[0]->text().trimmed(), controls.DirectIp[1]->text(),
                       controls.DirectIp[2]->text()});
        if (!network) {
            inputs.problem = u"Network: each of the three octets must be a number from 0 to 255"_s;
            return inputs;
        }
        inputs.network = *network;
        const auto first = numberIn(controls.SweepFirstHost->text(), sweep::kLowestHost,
                                    sweep::kHighestHost);
        if (!first) {
            inputs.problem = u"First host: must be a number from %1 to %2"_s.arg(sweep::kLowestHost)
                                 .arg(sweep::kHighestHost);
            return inputs;
        }
        inputs.firstHost = static_cast<std::int16_t>(*first);
    } else {
        // The first host box is not read here; firstHost keeps the initial value from SweepInputs
        // and serves as the lower limit for the last host.
        const auto network = networkOf(localIpParts);
        if (!network) {
            inputs.problem = u"Own network: this PC's address gives no network to sweep"_s;
            return inputs;
        }
        inputs.network = *network;
    }
    // Up to the highest host for 255 or more, as the box shows 255 at first.
    const auto last = numberIn(controls.DirectIp[3]->text(), inputs.firstHost, 99999);
    if (!last) {
        inputs.problem =
            u"Last host: must be a number from the first host (%1) up; %2 or more sweeps up to %3"_s
                .arg(inputs.firstHost)
                .arg(sweep::kHighestHost + 1)
                .arg(sweep::kHighestHost);
        return inputs;
    }
    // The cap comes before the cast because 99999, which the check above lets through, does not
    // fit in 16 bits. With first host 10, an entry of 9 was refused above, while 300 is taken and
    // becomes sweep::kHighestHost.
    inputs.lastHost = static_cast<std::int16_t>(std::min(*last, sweep::kHighestHost));
    const auto time =
        numberIn(controls.SweepTime->text(), sweep::kShortestHostTime, sweep::kLongestHostTime);
    if (!time) {
        inputs.problem =
            u"Milliseconds per host: must be a number from %1 to %2"_s.arg(sweep::kShortestHostTime)
                .arg(sweep::kLongestHostTime);
        return inputs;
    }
    inputs.hostTimeMs = *time;
    // The upper limit is the caller's, unlike the fixed limits of the other boxes.
    const auto probes = numberIn(controls.SweepProbes->text(), 1, maxProbes);
    if (!probes) {
        inputs.problem = u"Probes at once: must be a number from 1 to %1"_s.arg(maxProbes);
        return inputs;
    }
    inputs.probesAtOnce = *probes;
    return inputs;
}

} // namespace rmt
