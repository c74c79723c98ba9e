#pragma once

// The X server seen from the bench: key strokes sent through its test
// extension, as a physical key arrives, and a round trip on the station's own
// connection, after which everything the station sent (its painted pixels
// included) has been carried out by the server. The X headers stay in the
// .cpp file: their macros clash with Qt's names.
namespace XRoundTrip {
enum class Key { F4, F5, End, Escape, Down };
// False without an X display or its test extension.
bool open();
void close();
// Press and release, with Control held when asked; sent and flushed at once.
void strike(Key key, bool control = false);
// A request and its reply on the application's own X connection.
void roundTrip();
} // namespace XRoundTrip
