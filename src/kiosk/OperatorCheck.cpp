#include "OperatorCheck.h"

#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "data/unTools.h"
#include "search/CatalogueStatements.h"

bool OperatorCheck::isOperator(LibConnection *catalogue, const QString &code, const QString &password)
{
    if (!catalogue)
        throw OpacError::connectionNotOpen();
    try {
        QSqlQuery query = catalogue->exec(CatalogueStatements(catalogue->dialect()).operatorCheck(code, password), true);
        return catalogue->nextRow(query);
    } catch (const OpacError &e) {
        // Only a catalogue without the operators table lets the built-in
        // account out: a server that is down or slow, a file another program
        // holds locked, a damaged table is no such catalogue, and the account
        // would let anyone who knows it out of every station it happens to.
        // Those errors go to the caller as they are, and the operator tries
        // again.
        if (e.cause() != OpacError::Cause::NoSuchTable)
            throw;
    }
    return unTools::isSupervisor(code, password);
}

QString OperatorCheck::codeForLog(const QString &code)
{
    QString quoted = unTools::trimBlanks(code);
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    for (QChar &c : quoted) {
        if (c.unicode() < 0x20)
            c = QChar(0xfffd);
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
