#pragma once

#include <QByteArray>
#include <QString>

// Every text the station stores or counts in bytes is GBK: a Chinese character
// is two bytes. Characters GBK cannot hold become "?".
namespace Gbk {
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
} // namespace Gbk
