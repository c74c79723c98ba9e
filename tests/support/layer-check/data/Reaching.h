// A data file gone wrong, for the test of the layer check: it includes the
// kiosk window, two layers above it, and a platform header beside its own
// folder, one above it.
#pragma once

#include "../platform/Service.h"
#include "Fine.h"
#include "kiosk/Window.h"
