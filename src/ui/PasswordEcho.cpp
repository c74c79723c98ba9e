#include "PasswordEcho.h"

#include "controls/LineEditAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

// Qt's line edit tells accessibility what was typed into it, password or
// not, and a screen reader speaks it. While a password field has the focus
// every such notice about it is passed on with stars in place of the text.
class StarredAnnouncements : public QObject
{
public:
    explicit StarredAnnouncements(QLineEdit *edit)
        : QObject(edit)
        , m_edit(edit)
    {
        edit->installEventFilter(this);
    }

    ~StarredAnnouncements() override { stop(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            start();
        else if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)
            stop();
        return false;
    }

private:
    static inline StarredAnnouncements *s_active = nullptr;
    static inline QAccessible::UpdateHandler s_previous = nullptr;

    void start()
    {
        if (s_active == this)
            return;
        if (s_active)
            s_active->stop();
        s_previous = QAccessible::installUpdateHandler(&StarredAnnouncements::handle);
        s_active = this;
    }

    void stop()
    {
        if (s_active != this)
            return;
        QAccessible::installUpdateHandler(s_previous);
        s_previous = nullptr;
        s_active = nullptr;
    }

    // Hands a notice on to where it would have gone without this handler.
    static void passOn(QAccessibleEvent *event)
    {
        if (s_previous) {
            s_previous(event);
            return;
        }
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(&StarredAnnouncements::handle);
    }

    static void handle(QAccessibleEvent *event)
    {
        const QString stars(QChar(u'*'));
        QObject *source = event->object();
        const bool password = s_active && source == s_active->m_edit;
        switch (event->type()) {
        case QAccessible::TextInserted:
            if (password) {
                auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
                QAccessibleTextInsertEvent starred(source, e->changePosition(), stars.repeated(e->textInserted().size()));
                passOn(&starred);
                return;
            }
            break;
        case QAccessible::TextRemoved:
            if (password) {
                auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
                QAccessibleTextRemoveEvent starred(source, e->changePosition(), stars.repeated(e->textRemoved().size()));
                passOn(&starred);
                return;
            }
            break;
        case QAccessible::TextUpdated:
            if (password) {
                auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
                QAccessibleTextUpdateEvent starred(source, e->changePosition(), stars.repeated(e->textRemoved().size()),
                                                   stars.repeated(e->textInserted().size()));
                passOn(&starred);
                return;
            }
            break;
        case QAccessible::TableModelChanged:
            // Qt has already brought the table's cache up to date before the
            // handler is asked; passing it on by a second round would do that
            // twice. A grid changes under nobody's eyes while a password is
            // typed, so the notice is dropped.
            return;
        default:
            break;
        }
        passOn(event);
    }

    QPointer<QLineEdit> m_edit;
};

} // namespace

void PasswordEcho::asStars(QLineEdit *edit)
{
    // Reported as a password field, with neither its text nor its length.
    LineEditAccessible::install();
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
    new StarredAnnouncements(edit);
}
