#pragma once

#include "Command.h"
#include "platform/KeyLockProbe.h"

// The key-lock part of opac-admin check, on the display in DISPLAY: prints
// "keys:" lines on the output; a gap a reader could leave by (a combination
// held by another program, console switching, ending the X server) is one
// line on the error stream and Failure.
int checkKeyLock(Command::Io io, const QStringList &xorgConfigFiles = KeyLockProbe::defaultXorgConfigFiles());
