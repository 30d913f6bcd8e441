// The names of the window's controls that the code reaches, defined once
// for the layout table and the views alike: a misspelt name does not compile.
#pragma once

#include <QStringView>
#include <array>

namespace rmt::control {

inline constexpr QStringView BaudRate2 = u"BaudRate2";
inline constexpr QStringView Check2 = u"Check2";
inline constexpr QStringView Check3 = u"Check3";
inline constexpr QStringView CheckIDC = u"CheckIDC";
inline constexpr QStringView Checkxin = u"Checkxin";
inline constexpr QStringView Command16 = u"Command16";
inline constexpr QStringView Command9 = u"Command9";
inline constexpr QStringView Commands = u"Commands";
inline constexpr QStringView Frame1 = u"Frame1";
inline constexpr QStringView ID0 = u"ID0";
inline constexpr QStringView ID1 = u"ID1";
inline constexpr QStringView KANUM = u"KANUM";
inline constexpr QStringView Label12 = u"Label12";
inline constexpr QStringView ListIP = u"ListIP";
inline constexpr QStringView ListMAC = u"ListMAC";
inline constexpr QStringView NoDevicesWhy = u"NoDevicesWhy";
inline constexpr QStringView Option1 = u"Option1";
inline constexpr QStringView Option2 = u"Option2";
inline constexpr QStringView SearchOn = u"SearchOn";
inline constexpr QStringView ShapeE = u"ShapeE";
inline constexpr QStringView SweepFirstHost = u"SweepFirstHost";
inline constexpr QStringView SweepFrame = u"SweepFrame";
inline constexpr QStringView SweepOwnNet = u"SweepOwnNet";
inline constexpr QStringView SweepProbes = u"SweepProbes";
inline constexpr QStringView SweepStatus = u"SweepStatus";
inline constexpr QStringView SweepTime = u"SweepTime";
inline constexpr QStringView SweepTypedNet = u"SweepTypedNet";
inline constexpr QStringView ids = u"ids";
inline constexpr QStringView message = u"message";
inline constexpr QStringView peizhi = u"peizhi";
inline constexpr QStringView port = u"port";
inline constexpr QStringView txtReceive = u"txtReceive";
inline constexpr QStringView workways = u"workways";
inline constexpr QStringView WriteProgress = u"WriteProgress";
inline constexpr QStringView Con = u"Con";
inline constexpr QStringView Coff = u"Coff";
inline constexpr QStringView Cread = u"Cread";
inline constexpr QStringView shuoming = u"shuoming";
// The View menu's items that open and close the log windows.
inline constexpr QStringView TrafficLogAction = u"TrafficLogAction";
inline constexpr QStringView CardLogAction = u"CardLogAction";
// File's items "Search Device" and Quit, and Help's About.
inline constexpr QStringView SearchAction = u"SearchAction";
inline constexpr QStringView QuitAction = u"QuitAction";
inline constexpr QStringView AboutAction = u"AboutAction";
// Tools -> "Commission…": the window that writes many modules at once.
inline constexpr QStringView CommissionAction = u"CommissionAction";
// Tools -> "Test site…": every listed reader linked and checked at once.
inline constexpr QStringView SiteTestAction = u"SiteTestAction";
// View -> Language: the window's texts as written, or in English.
inline constexpr QStringView LanguageOriginalAction = u"LanguageOriginalAction";
inline constexpr QStringView LanguageEnglishAction = u"LanguageEnglishAction";
inline constexpr QStringView LinkState = u"LinkState"; // the reader link's state line
inline constexpr QStringView Shape14 = u"Shape14";     // the "selected" lamp

// Local IP, part by part.
inline constexpr std::array<QStringView, 4> LocalIp{u"IP1", u"IP2", u"IP3", u"IP4"};
// Subnet.
inline constexpr std::array<QStringView, 4> SubnetMask{u"SM1", u"SM2", u"SM3", u"SM4"};
// Gateway.
inline constexpr std::array<QStringView, 4> Gateway{u"GW1", u"GW2", u"GW3", u"GW4"};
// Peer IP.
inline constexpr std::array<QStringView, 4> PeerIp{u"FIP1", u"FIP2", u"FIP3", u"FIP4"};
// The five ID CONFIG bytes.
inline constexpr std::array<QStringView, 5> IdBytes{u"TextID1", u"TextID2", u"TextID3", u"TextID4", u"TextID5"};
// The address boxes of "direct ip": the sweep's typed network and last host.
inline constexpr std::array<QStringView, 4> DirectIp{u"Textdip1", u"Textdip2", u"Textdip3", u"Textdip4"};
// The switch buttons of relays 1 to 8.
inline constexpr std::array<QStringView, 8> RelaySwitches{u"C1", u"C2", u"C3", u"C4", u"C5", u"C6", u"C7", u"C8"};
// The read buttons of relays 1 to 8.
inline constexpr std::array<QStringView, 8> RelayReads{u"R1", u"R2", u"R3", u"R4", u"R5", u"R6", u"R7", u"R8"};
// The lamps of relays 1 to 8, then the two bars.
inline constexpr std::array<QStringView, 10> RelayLamps{u"LED1", u"LED2", u"LED3", u"LED4", u"LED5", u"LED6", u"LED7", u"LED8", u"LED9", u"LED10"};

} // namespace rmt::control
