#pragma once

#include <QStringList>

// The engines the user set up for IBus (its preferences, kept in GSettings:
// org.freedesktop.ibus.general preload-engines), in their order. The daemon
// itself does not know this list; its panel reads it from there as well.
// Empty when IBus's settings schema is not installed or nothing is set.
QStringList ibusPreloadEngines();
