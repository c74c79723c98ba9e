#pragma once

#include "DemoRecord.h"

// The hand-written records, the first DemoCatalogue::kFixedRecords of every demo
// catalogue. Tests and the README rely on them: change one only together with
// what relies on it.
//
// `code` in 1..DemoCatalogue::kFixedRecords. Throws OpacError when the word lists
// lack a publisher or a record's initials do not fit its text.
DemoRecord fixedDemoRecord(int code);
