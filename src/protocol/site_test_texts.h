// The texts of a site test's row, each written once: the report and the
// command line say them with their values, the window translates them.
#pragma once

// The core has no Qt; lupdate reads the window's texts by this marker.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace rmt::site_texts {

// The link.
inline constexpr const char* kConnecting = QT_TRANSLATE_NOOP("WindowText", "connecting");
inline constexpr const char* kConnectedSince =
    QT_TRANSLATE_NOOP("WindowText", "connected since %1");
inline constexpr const char* kLostAt = QT_TRANSLATE_NOOP("WindowText", "lost at %1: %2");
inline constexpr const char* kRefusedAt = QT_TRANSLATE_NOOP("WindowText", "refused at %1: %2");
inline constexpr const char* kReconnecting = QT_TRANSLATE_NOOP("WindowText", "reconnecting");
// The cards.
inline constexpr const char* kNoCards = QT_TRANSLATE_NOOP("WindowText", "none yet");
inline constexpr const char* kCards = QT_TRANSLATE_NOOP("WindowText", "%1, the last %2 at %3");
// The relays, and each relay's check.
inline constexpr const char* kNotTested = QT_TRANSLATE_NOOP("WindowText", "not tested");
inline constexpr const char* kNotTestedNoLink =
    QT_TRANSLATE_NOOP("WindowText", "not tested: no link");
inline constexpr const char* kAllAnswered = QT_TRANSLATE_NOOP("WindowText", "8 of 8 answered");
inline constexpr const char* kRelay = QT_TRANSLATE_NOOP("WindowText", "relay %1: %2");
inline constexpr const char* kWaiting = QT_TRANSLATE_NOOP("WindowText", "waiting");
inline constexpr const char* kAnswered = QT_TRANSLATE_NOOP("WindowText", "answered");
inline constexpr const char* kWrongAnswer = QT_TRANSLATE_NOOP("WindowText", "wrong answer");
inline constexpr const char* kNoAnswer = QT_TRANSLATE_NOOP("WindowText", "no answer");
// The result, and the summary.
inline constexpr const char* kPass = QT_TRANSLATE_NOOP("WindowText", "PASS");
inline constexpr const char* kNoDeviceId = QT_TRANSLATE_NOOP("WindowText", "no device ID");
inline constexpr const char* kNoCardYet = QT_TRANSLATE_NOOP("WindowText", "no card yet");
inline constexpr const char* kReadersPassed =
    QT_TRANSLATE_NOOP("WindowText", "%1 of %2 readers passed");

} // namespace rmt::site_texts
