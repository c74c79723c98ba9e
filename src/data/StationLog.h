#pragma once

#include <QLoggingCategory>

// What an administrator needs to know about a running station (start, the data
// source, connect failures, keys that could not be locked, operator exits,
// abnormal ends). It goes to stderr, which the kiosk session hands to the
// journal. Never log what a reader typed.
Q_DECLARE_LOGGING_CATEGORY(lcStation)
