#pragma once

// When the record and copies of the result's current row are read again.
// Nobody sees the record while another page is shown, so a row change there
// only marks the detail stale and the read waits until the detail page is
// shown. A held arrow key passes rows faster than their details load: the
// read then waits until the repeats already queued are through and loads the
// row they reached, instead of one row after another behind the key.
class DetailReloadPolicy
{
public:
    enum class Step {
        None,
        ReloadNow,
        // Reload once the events already queued are handled, then call
        // laterReloadDue().
        ReloadLater,
    };

    // qrMainAfterScroll: the result's current row changed.
    Step rowChanged(bool detailShown, bool keyHeld);
    // pagFindChange: true when the page now shown is the detail and the row
    // changed since its last read.
    bool pageChanged(bool detailShown);
    // The reload that ReloadLater asked for runs now.
    void laterReloadDue();

    bool isStale() const { return m_stale; }

private:
    // Every reload clears the mark before it reads, so a reload that fails is
    // reported once, not again at every visit of the page.
    void reloading() { m_stale = false; }

    bool m_stale = false;
    bool m_reloadQueued = false;
};
