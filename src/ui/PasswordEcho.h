#pragma once

#include <QLineEdit>

namespace PasswordEcho {
// Hides what is typed behind "*" in every password field of the station; the
// style's own bullet would differ from one platform style to the next.
inline void asStars(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
}
} // namespace PasswordEcho
