#include "StationLog.h"

Q_LOGGING_CATEGORY(lcStation, "opac.station", QtInfoMsg)
