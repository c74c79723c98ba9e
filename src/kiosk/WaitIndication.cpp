#include "WaitIndication.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

WaitIndication::WaitIndication(const Parts &parts)
    : m_parts(parts)
{
    m_parts.timer->start();
    m_parts.bar->show();
    m_parts.bar->setValue(kStartPosition);
    m_parts.label->show();
    // The read blocks painting until it returns, so the label is painted now.
    m_parts.label->repaint();
}

WaitIndication::~WaitIndication()
{
    m_parts.timer->stop();
    m_parts.bar->hide();
    m_parts.label->hide();
}
