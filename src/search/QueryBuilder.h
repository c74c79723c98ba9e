#pragma once

#include "CatalogueStatements.h"
#include "SearchCriteria.h"

#include <QString>
#include <QStringList>

// Turns the reader's criteria into the search statement and the Chinese
// description shown above the result list. Built afresh for every search.
class QueryBuilder
{
public:
    static inline const QString kNoCriterionMessage = QStringLiteral("请输入要查询图书的条件");
    static inline const QString kAllMedia = QStringLiteral("全部");
    static inline const QString kWherePrefix = QStringLiteral("查询条件：");
    static inline const QString kNothingFound = QStringLiteral("——没有找到符合条件的图书");

    // Throws OpacError for a media line whose number part is not a number:
    // it goes into the statement unquoted, and the station's own list never
    // makes such a line.
    QueryBuilder(const SearchCriteria &criteria, Dialect dialect);

    // False when every criterion is empty: the search is refused and nothing
    // may be sent.
    bool hasCriterion() const { return !m_condition.isEmpty(); }
    // W, the body of the WHERE clause.
    QString condition() const { return m_condition; }
    // D, the same criteria in words.
    QString description() const { return m_description; }
    // D as the result page shows it: a search that found nothing says so
    // after the criteria, where the reader looks for the result.
    QString resultDescription(bool found) const { return found ? m_description : m_description + kNothingFound; }
    // The statement, line by line; empty when there is no criterion.
    QStringList statementLines() const;

    // Every text column of lib_bianma a search compares, in the order of the
    // conditions, the pinyin columns after the text ones: what a server needs
    // indexed for the search to be fast.
    static QStringList searchedColumns();

private:
    enum class Shape {
        Single, // (a ...)
        PairInBrackets, // ((a ...) or (b ...))
        PairBare, // (a ... or b ...)
    };
    struct Field
    {
        QString caption;
        QString columnA;
        QString columnB; // empty for a single column
        Shape shape = Shape::Single;
    };

    void addText(const QString &value, const Field &field, bool exact);
    void addMedia(const QString &line);
    void append(const QString &condition, const QString &description);

    CatalogueStatements m_statements;
    QString m_condition;
    QString m_description;
};
