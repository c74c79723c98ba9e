#include "platform/KeyStrokeSender.h"
#include "platform/PostedKeyStrokeSender.h"
#include "platform/x11/XTestKeyStrokeSender.h"

#include <QGuiApplication>

std::unique_ptr<KeyStrokeSender> KeyStrokeSender::create()
{
    // The same build runs on X11, Wayland and offscreen; a server without the
    // test extension still gets keys, as posted events.
    if (QGuiApplication::platformName() == u"xcb") {
        if (auto xtest = XTestKeyStrokeSender::open())
            return xtest;
    }
    return std::make_unique<PostedKeyStrokeSender>();
}
