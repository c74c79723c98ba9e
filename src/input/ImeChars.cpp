#include "ImeChars.h"

#include "data/Gbk.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QWidget>

QWidget *GetFocusWnd()
{
    return QApplication::focusWidget();
}

void SendImeChars(QWidget *wnd, const QByteArray &text)
{
    // A field may go away while it takes a character (a handler closing a window).
    const QPointer<QWidget> target(wnd);
    qsizetype i = 0;
    while (target && i < text.size()) {
        // The lead bytes of the GBK code page; a lead byte at the very end
        // stands alone.
        const auto byte = static_cast<unsigned char>(text.at(i));
        const qsizetype width = byte >= 0x81 && byte <= 0xFE && i + 1 < text.size() ? 2 : 1;
        const QString character = Gbk::decode(text.mid(i, width));
        i += width;
        if (character.isEmpty())
            continue;
        QInputMethodEvent commit;
        commit.setCommitString(character);
        QCoreApplication::sendEvent(target, &commit);
    }
}
