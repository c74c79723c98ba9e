#include "ScreenSwitch.h"

#include <QTabWidget>
#include <QTimer>
#include <QWidget>

bool ScreenSwitch::isStart() const
{
    return !m_parts.palBegin->isHidden();
}

void ScreenSwitch::showSearch()
{
    m_parts.palFind->show();
    m_parts.palBegin->hide();
    m_parts.palExit->hide();
    m_parts.btExit->show();
    if (!m_parts.idleTimer->isActive())
        m_parts.idleTimer->start();
    // A reader before may have left the result or detail page open, where
    // the first field cannot take the focus; a new search starts on the
    // criteria page.
    m_parts.pages->setCurrentWidget(m_parts.criteriaPage);
    m_parts.firstField->setFocus();
}

void ScreenSwitch::showStart()
{
    // Only the screens change: the next reader finds the fields, the modes,
    // the results, the page and the keyboard as the last one left them.
    m_parts.palFind->hide();
    m_parts.btExit->hide();
    m_parts.palBegin->show();
    m_parts.palExit->show();
    m_parts.idleTimer->stop();
    // The field the reader was in is gone with its screen; an open exit box
    // keeps the focus it has.
    const QWidget *focused = m_parts.parking->window()->focusWidget();
    if (!focused || !focused->isVisible())
        m_parts.parking->setFocus();
}
