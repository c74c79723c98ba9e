/*
 * Sets up UTF-8 text streams on stdin, stdout and stderr, and passes the arguments without the
 * program name to runAdmin, whose return value becomes the exit code.
 */
#include "Command.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    return runAdmin(app.arguments().mid(1), out, err, &in);
}
