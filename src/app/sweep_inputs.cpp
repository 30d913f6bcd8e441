/*
 * Reads the sweep's controls one after another and gives back either a full set of inputs or the
 * first problem found, worded for the user. When problem is set, the fields after that point have
 * not been filled in, so callers must look at it first.
 */
#include "app/sweep_inputs.h"

#include "app/control_names.h"

#include <algorithm>
#include <optional>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// Plain decimal digits only: a sign, blanks or a fraction would make an
// address the socket layer reads differently from what the user sees.
std::optional<int> numberIn(const QString& text, int low, int high) {
    // Five digits reach 99999 at most, so the sum below cannot overflow an int. Leading zeros
    // count as well: "00007" is 7, "000007" is refused.
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    int value = 0;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + (ch.unicode() - u'0');
    }
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// Builds the network anew from the numbers, so "192", "168", "010" gives "192.168.10" without the
// leading zero. Parts after the third are ignored, which lets a whole address be passed in.
std::optional<QString> networkOf(const QStringList& octets) {
    if (octets.size() < 3)
        return std::nullopt;
    QStringList parts;
    for (int i = 0; i < 3; ++i) {
        const auto octet = numberIn(octets[i], 0, 255);
        if (!octet)
            return std::nullopt;
        parts << QString::number(*octet);
    }
    return parts.join(u'.');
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
        const auto first = numberIn(controls.SweepFirstHost->text(), 1, 254);
        if (!first) {
            inputs.problem = u"First host: must be a number from 1 to 254"_s;
            return inputs;
        }
        inputs.firstHost = static_cast<std::int16_t>(*first);
    } else {
        const auto network = networkOf(localIpParts);
        if (!network) {
            inputs.problem = u"Own network: this PC's address gives no network to sweep"_s;
            return inputs;
        }
        // The first host box is not read here: firstHost keeps the value SweepInputs starts with.
        inputs.network = *network;
    }
    // Up to 254 for 255 or more, as the box shows 255 at first.
    const auto last = numberIn(controls.DirectIp[3]->text(), inputs.firstHost, 99999);
    if (!last) {
        inputs.problem =
            u"Last host: must be a number from the first host (%1) up; 255 or more sweeps up to 254"_s
                .arg(inputs.firstHost);
        return inputs;
    }
    // With first host 10, a typed 300 passes the check above and becomes 254 here, while 5 is
    // refused. The limit also keeps the value within 16 bits.
    inputs.lastHost = static_cast<std::int16_t>(std::min(*last, 254));
    const auto time = numberIn(controls.SweepTime->text(), 10, 60000);
    if (!time) {
        inputs.problem = u"Milliseconds per host: must be a number from 10 to 60000"_s;
        return inputs;
    }
    inputs.hostTimeMs = *time;
    const auto probes = numberIn(controls.SweepProbes->text(), 1, maxProbes);
    if (!probes) {
        inputs.problem = u"Probes at once: must be a number from 1 to %1"_s.arg(maxProbes);
        return inputs;
    }
    inputs.probesAtOnce = *probes;
    return inputs;
}

} // namespace rmt
