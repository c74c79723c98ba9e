#pragma once

#include "Command.h"

// opac-admin search: the statement, the description and the rows a reader
// would get for the same criteria.
class SearchCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("search"); }
    QString synopsis() const override
    {
        return QStringLiteral("search [--exact] [--pinyin] [--callno V] [--title V] [--author V] [--publisher V] "
                              "[--isbn V] [--subject V] [--media LINE] [--series V] "
                              "[--dialect mssql|postgresql|sqlite] [--sql-only]");
    }
    int run(const QStringList &args, Io io) override;
};

// opac-admin record CODE: the full record and the copies the detail page shows.
class RecordCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("record"); }
    QString synopsis() const override { return QStringLiteral("record CODE"); }
    int run(const QStringList &args, Io io) override;
};

// opac-admin isbn TEXT: what the ISBN field is searched for.
class IsbnCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("isbn"); }
    QString synopsis() const override { return QStringLiteral("isbn TEXT"); }
    int run(const QStringList &args, Io io) override;
};
