#pragma once

class QLineEdit;

namespace PasswordEcho {
// Hides what is typed behind "*" in every password field of the station: on
// the screen (the style's own bullet would differ from one platform style to
// the next) and to a screen reader, which hears a star for every character
// typed or removed, never the character itself.
void asStars(QLineEdit *edit);
} // namespace PasswordEcho
