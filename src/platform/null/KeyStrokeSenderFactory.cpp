/*
 * Creates a sender that posts key strokes, with no platform-specific path.
 */
#include "platform/KeyStrokeSender.h"
#include "platform/PostedKeyStrokeSender.h"

std::unique_ptr<KeyStrokeSender> KeyStrokeSender::create()
{
    return std::make_unique<PostedKeyStrokeSender>();
}
