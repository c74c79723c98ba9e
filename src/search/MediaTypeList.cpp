/*
 * Builds the lines of the media type box. line joins a number and a trimmed type with a colon, and
 * read runs the statement, adds the all-media line, then adds one line per row.
 */
#include "MediaTypeList.h"

#include "CatalogueStatements.h"
#include "QueryBuilder.h"
#include "data/LibConnection.h"
#include "data/unTools.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace MediaTypeList {

QString line(qint64 id, const QString &type)
{
    return QString::number(id) + QLatin1Char(':') + unTools::trimBlanks(type);
}

void read(LibConnection &connection, const std::function<void(const QString &)> &addLine)
{
    QSqlQuery query = connection.exec(CatalogueStatements(connection.dialect()).mediaTypeList(), true);
    addLine(QueryBuilder::kAllMedia);
    // Found once by name, so the order of the select's columns does not matter.
    const int id = query.record().indexOf(QStringLiteral("jz_id"));
    const int type = query.record().indexOf(QStringLiteral("jz_type"));
    while (connection.nextRow(query))
        addLine(line(query.value(id).toLongLong(), query.value(type).toString()));
}

} // namespace MediaTypeList
