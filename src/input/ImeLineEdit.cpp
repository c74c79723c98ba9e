#include "ImeLineEdit.h"

#include "controls/LineEditAccessible.h"
#include "platform/InputMethods.h"

#include <QGuiApplication>
#include <QInputMethod>

ImeLineEdit::ImeLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    LineEditAccessible::install();
    setMaxLength(kMaxLength);
}

void ImeLineEdit::setIme(Mode mode, const QString &name)
{
    const bool changed = mode != m_mode || name != m_name;
    m_mode = mode;
    m_name = name;
    // The framework asks ImEnabled when the focus changes; a field that has
    // the focus already must be asked again, and its input method switched
    // as a focus change would, for the caret may stay in it.
    if (hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
        if (changed && m_mode != Mode::Unset && m_inputMethods)
            m_inputMethods->fieldFocused(m_mode == Mode::Open, m_name);
    }
}

QVariant ImeLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled && m_mode == Mode::Closed)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void ImeLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_mode != Mode::Unset && m_inputMethods)
        m_inputMethods->fieldFocused(m_mode == Mode::Open, m_name);
}

void ImeLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_mode != Mode::Unset && m_inputMethods)
        m_inputMethods->fieldLeft(m_name);
}
