/*
 * Builds SQL statements as lists of lines, taking every server-specific fragment from the Dialect
 * it holds by value: equality, the LIKE operator, string quoting and the pages column as text.
 * Values enter the text as literals quoted by the dialect or as decimal numbers, not as bound
 * parameters.
 */
#include "CatalogueStatements.h"

#include "data/unTools.h"

QString CatalogueStatements::equals(const QString &column, const QString &value) const
{
    return m_dialect.equals(column, value);
}

QString CatalogueStatements::contains(const QString &column, const QString &value) const
{
    // A reader who types "_" or "[" means that character: "[美]" is how
    // catalogues write an author's country, and on SQL Server it would match
    // only "美". The help text promises "%" as the one wildcard.
    const QChar escape(Dialect::kLikeEscape);
    // A first pass decides whether escaping is needed, so a plain value is sent unchanged and gets
    // no ESCAPE clause.
    bool needsEscape = false;
    for (const QChar c : value) {
        if (c != u'%' && m_dialect.isLikeSyntax(c))
            needsEscape = true;
    }
    QString pattern;
    if (!needsEscape) {
        pattern = value;
    } else {
        pattern.reserve(value.size() * 2);
        for (const QChar c : value) {
            // Once escaping is on, the escape character itself is doubled too. With escape E,
            // "a_b" gives "col like '%aE_b%' escape 'E'", while "aEb" alone needs no escaping and
            // stays as typed.
            if (c != u'%' && (m_dialect.isLikeSyntax(c) || c == escape))
                pattern.append(escape);
            pattern.append(c);
        }
    }
    // The whole pattern is wrapped in '%' on both sides, so it matches anywhere in the column.
    QString text = column + QLatin1Char(' ') + m_dialect.likeOperator() + QLatin1Char(' ')
                   + m_dialect.stringLiteral(QLatin1Char('%') + pattern + QLatin1Char('%'));
    if (needsEscape)
        text += QLatin1String(" escape ") + m_dialect.stringLiteral(QString(escape));
    return text;
}

QStringList CatalogueStatements::mediaTypeList() const
{
    return {QStringLiteral("select * from lib_jiezhilx order by jz_id")};
}

// The condition is appended verbatim after "where"; callers build it from equals() and contains().
QStringList CatalogueStatements::search(const QString &condition) const
{
    return {
        QStringLiteral("select bm_bookno,bm_name,bm_namefu,bm_bookid,bm_isbn, "),
        QStringLiteral("       bm_author,bm_publish,bm_paddress, "),
        QStringLiteral("       bm_number,") + m_dialect.pagesAsText() + QStringLiteral(" as bm_pages,bm_price,bm_serious, "),
        QStringLiteral("       bm_pdate,bm_code,bm_user,bm_date"),
        QStringLiteral("from lib_bianma "),
        QStringLiteral("where ") + condition,
    };
}

// The three look-ups are joined in the where clause, so a record missing any of them returns no
// row.
QStringList CatalogueStatements::fullRecord(qint64 code) const
{
    return {
        QStringLiteral("select bm_code,bm_mark,jz_type,bm_bookno,bm_bookid,bm_isbn,bm_name,bm_author,"),
        QStringLiteral("       bm_publish,bm_paddress,bm_pdate,bm_bcbs,") + m_dialect.pagesAsText()
            + QStringLiteral(" as bm_pages,bm_number,"),
        QStringLiteral("       bm_chart,bm_appendix,bm_kaiben,zd_zhd,bm_price,bm_date,"),
        QStringLiteral("       bm_user,bm_cotinue,bm_subject,bm_serious,bm_additional,"),
        QStringLiteral("       bm_allclass,bm_summaary,dz_dzlx,bm_link,"),
        QStringLiteral("       bm_namesec,bm_namefu,bm_sauthor,bm_country,bm_authorsec"),
        QStringLiteral("from lib_bianma,lib_jiezhilx,lib_duzhedx,lib_zhuangdinglx"),
        QStringLiteral("where bm_code=") + QString::number(code),
        QStringLiteral("  and bm_zhd=zd_id"),
        QStringLiteral("  and bm_dzlx=dz_id and bm_jiezhi=jz_id"),
    };
}

QStringList CatalogueStatements::copies(qint64 code) const
{
    return {
        QStringLiteral("select tm_barcode,tm_mark,cf_place,tm_logdate"),
        QStringLiteral("from lib_tiaoma,lib_cunfang "),
        QStringLiteral("where tm_code=") + QString::number(code) + QStringLiteral(" and tm_place=cf_id"),
    };
}

// The trimmed code and password are quoted as string literals by the dialect.
QStringList CatalogueStatements::operatorCheck(const QString &userCode, const QString &password) const
{
    return {
        QStringLiteral("select us_code from lib_user"),
        QStringLiteral("where us_code=") + m_dialect.stringLiteral(unTools::trimBlanks(userCode)),
        QStringLiteral("  and us_pass=") + m_dialect.stringLiteral(unTools::trimBlanks(password)),
    };
}
