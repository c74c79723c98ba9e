/*
 * Maps the on-screen keyboard's virtual-key codes onto Qt keys and their unshifted text, then
 * posts a press and a release to the application's focus object, raising a letter's text when
 * Shift is held and marking the numeric pad's plus as a keypad key.
 */
#include "PostedKeyStrokeSender.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

PostedKeyStrokeSender::Key PostedKeyStrokeSender::keyFor(quint8 virtualKey)
{
    using namespace VirtualKey;
    // Letters and digits map by offset: 0x43 becomes Key_C with text "c".
    if (virtualKey >= LetterA && virtualKey <= LetterA + 25)
        return {Qt::Key_A + (virtualKey - LetterA), QString(QChar(u'a' + (virtualKey - LetterA))), false};
    if (virtualKey >= Digit0 && virtualKey <= Digit0 + 9)
        return {Qt::Key_0 + (virtualKey - Digit0), QString(QChar(u'0' + (virtualKey - Digit0))), false};
    switch (virtualKey) {
    case Back:
        return {Qt::Key_Backspace, QStringLiteral("\b"), false};
    case Return:
        return {Qt::Key_Return, QStringLiteral("\r"), false};
    case Space:
        return {Qt::Key_Space, QStringLiteral(" "), false};
    case Add:
        return {Qt::Key_Plus, QStringLiteral("+"), true};
    case OemPlus:
        return {Qt::Key_Equal, QStringLiteral("="), false};
    case OemMinus:
        return {Qt::Key_Minus, QStringLiteral("-"), false};
    // Any other code gets key 0, which send treats as nothing to send.
    default:
        return {};
    }
}

void PostedKeyStrokeSender::send(quint8 virtualKey)
{
    Key stroke = keyFor(virtualKey);
    QObject *target = QGuiApplication::focusObject();
    if (stroke.key == 0 || !target)
        return;

    // The modifiers held now apply to both events; only letters change case, so Shift with a digit
    // still sends the digit.
    Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    const bool letter = stroke.key >= Qt::Key_A && stroke.key <= Qt::Key_Z;
    if (letter && modifiers.testFlag(Qt::ShiftModifier))
        stroke.text = stroke.text.toUpper();
    if (stroke.keypad)
        modifiers |= Qt::KeypadModifier;

    // Posted, not sent: like a real key, the stroke arrives after the key's
    // click handler has returned.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, stroke.key, modifiers, stroke.text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, stroke.key, modifiers, stroke.text));
}
