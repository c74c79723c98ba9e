#pragma once

#include <QString>

// Shared constants and routines of the station.

namespace unTools {

inline const QString kConnectingText = QStringLiteral("系统正在连接数据库，请稍候...");
inline const QString kAppTitle = QStringLiteral("公共书目查询系统");
inline const QString kMessageCaption = QStringLiteral("提示信息");

// The built-in supervisor account. It opens the connection dialog's settings,
// and leaves the kiosk only while the operators table cannot be read, so a
// station whose database is gone can still be shut down.
inline const QString kSupervisorCode = QStringLiteral("warden");
inline const QString kSupervisorPass = QStringLiteral("604918");

// True when the typed code and password, trimmed, are exactly the built-in
// account (case counts).
bool isSupervisor(const QString &code, const QString &password);

// Removes code points U+0000..U+0020 at both ends. Unlike QString::trimmed() it
// keeps the full-width blank U+3000, which readers type and which must count.
QString trimBlanks(const QString &text);

// True when every character is an ASCII digit; the empty text gives true.
bool isAllDigits(const QString &text);

// The digit encoding of the stored login: each GBK byte becomes four digits.
QString EncodeDigits(const QString &text);
// Inverse of EncodeDigits. A length that is not a multiple of 4 gives empty
// text; a non-digit throws OpacError.
QString DecodeDigits(const QString &digits);

} // namespace unTools
