/*
 * Installs a Qt message handler that discards every logged message.
 */
#include "FuzzInput.h"

#include <QtGlobal>

namespace FuzzInput {

void quietMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace FuzzInput
