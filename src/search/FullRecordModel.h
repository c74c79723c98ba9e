#pragma once

#include <QSqlQueryModel>
#include <QStringList>

class LibConnection;

// qrBianMa: the full record of the current row, at most one row, read by the
// detail page's fields.
class FullRecordModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    explicit FullRecordModel(QObject *parent = nullptr);

    // Closes the record first, so a failing statement leaves it empty.
    // Throws OpacError.
    void open(LibConnection &connection, const QStringList &lines);
    void close();
    bool hasRecord() const { return rowCount() > 0; }

    // A field as the detail page shows it: numbers as plain number text, the
    // cataloguing date in the short date format, other fields as sent; empty
    // without a record or for an unknown field.
    QString text(const QString &field) const;
};
