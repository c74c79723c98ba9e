#pragma once

#include "DemoWords.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <vector>

// One record of the demo catalogue and its copies, before they become rows.

struct DemoCopy
{
    QString mark;
    int place = 1;
    QString logdate;
};

struct DemoRecord
{
    enum class IsbnStyle { Isbn10, Isbn13 };

    qint64 code = 0;
    QString bookno;
    Phrase name, namefu;
    QString namesec;
    Phrase author, authorsec;
    QString publish, paddress, pdate, bcbs;
    int pages = 0;
    QString chart, kaiben, appendix;
    double price = 0;
    QString bookid, isbn;
    Phrase serious;
    QString sauthor, subject, allclass, additional, summary, link, country, user, date, mark, cotinue;
    int jiezhi = 1, dzlx = 1, zhd = 1;
    std::vector<DemoCopy> copies;

    // bm_bookid holds the number as printed on the book, hyphenated; bm_isbn the 13
    // digits a search for either form is normalised to. `item` fills the digits
    // the publisher's `registrant` leaves of the nine.
    void setIsbn(const QString &registrant, int item, IsbnStyle style);

    // Values in the column order of lib_bianma in DemoCatalogue::schema(); an
    // empty text is a null value.
    QVariantList bianmaRow() const;

    // "YYYY-MM-DD HH:MM:SS", as the catalogue's date columns hold it.
    static QString dateTime(const QDate &date, int hour, int minute, int second);
};
