#pragma once

#include <QLoggingCategory>
#include <QString>

// What an administrator needs to know about a running station (start, the data
// source, connect failures, keys that could not be locked, operator exits,
// abnormal ends). It goes to stderr, which the kiosk session hands to the
// journal. Never log what a reader typed.
Q_DECLARE_LOGGING_CATEGORY(lcStation)

namespace StationLog {
// Lines the journal files under their own priority when stderr goes there (the
// service manager says so in JOURNAL_STREAM); time-stamped lines otherwise.
void installMessagePattern();

// The data source as it may appear in a log: a full connection string keeps
// everything but the value of its PWD / PASSWORD attribute.
QString safeDataSource(const QString &alias);
} // namespace StationLog
