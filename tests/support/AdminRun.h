/*
 * Runs runAdmin in this process and returns its exit code with everything it wrote to its output
 * and error streams.
 */
#pragma once

#include "admin/Command.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// opac-admin run in-process, its output caught as text.
struct AdminRun
{
    int code;
    QString out;
    QString err;
};

inline AdminRun runAdminInProcess(const QStringList &args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = runAdmin(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}
