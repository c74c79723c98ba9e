#pragma once

#include <QString>

#include <functional>

class LibConnection;

// The lines of the media type box: "全部", then "jz_id:jz_type" per media type
// in ascending number. The query builder splits them again at the first colon.
namespace MediaTypeList {

QString line(qint64 id, const QString &type);

// Hands each line to `addLine` as it is read, "全部" only once the statement
// has run: a failing statement adds nothing, a failure while reading leaves
// the lines read so far. Throws OpacError.
void read(LibConnection &connection, const std::function<void(const QString &)> &addLine);

} // namespace MediaTypeList
