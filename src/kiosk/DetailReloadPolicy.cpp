/*
 * Two flags, stale and reload-queued, decide for each event whether the detail is read now, later
 * or not at all.
 */
#include "DetailReloadPolicy.h"

DetailReloadPolicy::Step DetailReloadPolicy::rowChanged(bool detailShown, bool keyHeld)
{
    if (!detailShown) {
        m_stale = true;
        return Step::None;
    }
    if (keyHeld) {
        // Further row changes while a later reload is queued are absorbed by that one reload.
        if (m_reloadQueued)
            return Step::None;
        m_reloadQueued = true;
        return Step::ReloadLater;
    }
    reloading();
    return Step::ReloadNow;
}

bool DetailReloadPolicy::pageChanged(bool detailShown)
{
    if (!detailShown || !m_stale)
        return false;
    reloading();
    return true;
}

void DetailReloadPolicy::laterReloadDue()
{
    m_reloadQueued = false;
    reloading();
}
