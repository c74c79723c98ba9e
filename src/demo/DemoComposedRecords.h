#pragma once

#include "DemoRecord.h"

// A record composed from the word lists, seeded by its `code` alone: record k is
// the same in every catalogue that has k records.
DemoRecord composedDemoRecord(qint64 code);
