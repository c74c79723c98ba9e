// Beside Reaching.h in its own layer: no failure.
#pragma once
