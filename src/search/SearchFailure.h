#pragma once

#include "data/OpacError.h"

#include <QString>

// What a reader is told when the catalogue fails while a search is read (the
// search itself, more of its rows, a record or its copies): what happened and
// what to do, in words; the driver's own text goes to the log only.
namespace SearchFailure {
QString forReader(OpacError::Cause cause);
} // namespace SearchFailure
