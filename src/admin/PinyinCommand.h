#pragma once

#include "Command.h"

// opac-admin pinyin TYPED: the picker's candidates for a typed pinyin, as the
// station selects them; line 1 their number, line 2 the characters.
class PinyinCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("pinyin"); }
    QString synopsis() const override { return QStringLiteral("pinyin TYPED"); }
    int run(const QStringList &args, Io io) override;
};
