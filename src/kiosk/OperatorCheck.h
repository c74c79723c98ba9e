#pragma once

#include <QString>

class LibConnection;

// Who may leave the kiosk: the code and password typed in the exit box, asked
// of the catalogue's operators table. The built-in account counts only when
// the catalogue has no such table, so that a station whose catalogue lacks it
// can still be shut down.
namespace OperatorCheck {

// True for an operator of the catalogue (or the built-in account on a
// catalogue without the operators table), false for anyone else. Throws
// OpacError when the table could not be asked: no connection (null
// `catalogue` too), a time-out, a locked or damaged table, no right to read
// it. Nobody leaves then, the built-in account neither.
bool isOperator(LibConnection *catalogue, const QString &code, const QString &password);

// A refused code as the log shows it, for the administrator: trimmed, in
// quotes, quotes and backslashes escaped and control characters replaced, so
// that what was typed cannot forge a line of the log.
QString codeForLog(const QString &code);

} // namespace OperatorCheck
