// The protocol's values, each defined here once: the module's ports and the
// broadcast address, the waits of every exchange, the MAC prefix of the
// modules, the end mark of a card frame, the password flag of a record and
// the limits of a sweep. The window, the command line, the logs and the
// engines all read them from here. The words of the protocol (modes, baud
// rates) and its strict parsers and shared checks live beside this file in
// protocol/.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace rmt {

// Where the search and the configuration frames go, and the reader's port.
inline constexpr std::string_view kDefaultBroadcast = "255.255.255.255";
inline constexpr std::uint16_t kDiscoveryPort = 60000; // the modules listen here
inline constexpr std::uint16_t kReplyPort = 60001;     // the PC binds this for replies
// The reader's TCP port: the module's own Port setting as it leaves the
// factory, which the window's Port box shows at first.
inline constexpr std::string_view kReaderPortText = "50000";
inline constexpr std::uint16_t kReaderPort = [] {
    std::uint16_t port = 0;
    for (const char digit : kReaderPortText)
        port = static_cast<std::uint16_t>(port * 10 + (digit - '0'));
    return port;
}();

// Every wait of the protocol, in milliseconds.
namespace waits {
inline constexpr int kFirstReply = 1500;     // discovery: the window stays open this long
inline constexpr int kAfterLastReply = 1000; // and at least this long after each reply
inline constexpr int kLongestSearch = 5000;  // but no longer than this after the first request
inline constexpr int kSecondRequest = 400;   // the request goes out again this long after the first
inline constexpr int kThirdRequest = 800;    // and again this long after the first
inline constexpr int kFourthRequest = 1200;  // and a last time this long after the first
inline constexpr int kAfterAwaited = 200;    // a search for known MACs ends this long after the
                                             // last of them answered (a second module on one MAC)
inline constexpr int kReplyTick = 100;       // a reply is decoded this long after its last bytes
inline constexpr int kItemStep = 2000;       // a write step waits this long for its acknowledgement
inline constexpr int kRepeatEvery = 500;     // and sends its item again this often until it comes
inline constexpr int kSaveStep = 5000;       // the module takes longer to store its settings
inline constexpr int kRelayAnswer = 2000;    // a relay command waits this long for its reply
inline constexpr int kDeviceIdAnswer = 2000; // then any next frame is taken for the device ID
inline constexpr int kRecordWait = 50000;    // "Read Config" waits this long for the record
inline constexpr int kReadRepeat = 1000;     // a read request goes out again this often
inline constexpr int kModuleRead = 5000;     // a read by MAC of one module among many gives up
                                             // after this long (the command line's read, a backup)
inline constexpr int kReadFirst = 5000;      // a write that reads the module first waits this long
inline constexpr int kReadBack = 15000;      // the read-back after Save: a module may restart
inline constexpr int kConnect = 1000;        // a TCP "Connect" for configuration
inline constexpr int kReaderConnect = 3000;  // a connect to the chosen reader
} // namespace waits

// Every module's MAC begins with 00 90; the modules are addressed by the
// other five bytes, and the record carries the last four.
inline constexpr std::string_view kMacPrefixText = "00-90-";

// A card frame ends with CR LF ETX.
inline constexpr std::array<std::uint8_t, 3> kCardEndMark{0x0D, 0x0A, 0x03};

// A record's user name and password are 1 to 16 bytes; any other length
// byte means none is set.
inline constexpr std::uint8_t kLongestRecordText = 16;
constexpr bool recordTextIsSet(std::uint8_t length) {
    return length >= 1 && length <= kLongestRecordText;
}
constexpr bool passwordIsSet(std::uint8_t passwordLength) {
    return recordTextIsSet(passwordLength);
}

// A sweep walks hosts of one /24 network by TCP connects.
namespace sweep {
inline constexpr int kLowestHost = 1;
inline constexpr int kHighestHost = 254;
inline constexpr int kFirstHost = 2;         // the first host a sweep tries unless told otherwise
inline constexpr int kShortestHostTime = 10; // milliseconds a host gets, at least
inline constexpr int kLongestHostTime = 60000;
inline constexpr int kHostTime = 300;  // and unless told otherwise
inline constexpr int kMostProbes = 64; // connects in flight at once, at most
} // namespace sweep

} // namespace rmt
