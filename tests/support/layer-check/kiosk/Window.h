// Above the data layer; it may include from data.
#pragma once

#include "data/Fine.h"
