#pragma once

// What the station's exit status tells whoever started it (the kiosk session
// restarts the station on every end but an operator's).
namespace ExitStatus {
// An operator left through the exit box.
inline constexpr int OperatorExit = 0;
// The station never reached the search screen: the connection could not be
// opened and the connection dialog was closed (cancelled, closed or saved).
// Trying again later is right: the server may not have been up yet.
inline constexpr int NoConnection = 3;
} // namespace ExitStatus
