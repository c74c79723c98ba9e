#include "SendInputKeyStrokeSender.h"
#include "platform/PostedKeyStrokeSender.h"

#include <QGuiApplication>

std::unique_ptr<KeyStrokeSender> KeyStrokeSender::create()
{
    // The system's input queue feeds only the windows platform; offscreen
    // gets its keys posted.
    if (QGuiApplication::platformName() == u"windows")
        return std::make_unique<SendInputKeyStrokeSender>();
    return std::make_unique<PostedKeyStrokeSender>();
}
