/*
 * Builds the body of a WHERE clause and a matching Chinese description side by side from
 * SearchCriteria. The constructor trims each criterion and passes it to addText or addMedia. Each
 * of these skips an empty value, or else makes one bracketed condition and one bracketed phrase.
 * append then joins them onto the two strings. An empty condition at the end means there was no
 * criterion, so statementLines returns no lines.
 */
#include "QueryBuilder.h"

#include "IsbnNormaliser.h"
#include "data/OpacError.h"
#include "data/unTools.h"

#include <QRegularExpression>

namespace {

// Allows an optional leading minus, then at least one character, all digits as
// unTools::isAllDigits judges them: "12" and "-12" pass, while "", "-" and "1a" fail.
bool isWholeNumber(const QString &text)
{
    const QString digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    return !digits.isEmpty() && unTools::isAllDigits(digits);
}

} // namespace

QueryBuilder::QueryBuilder(const SearchCriteria &criteria, Dialect dialect)
    : m_statements(dialect)
{
    using S = Shape;
    const bool exact = criteria.exact;
    const bool py = criteria.pinyin;
    auto text = [](const char16_t *s) { return QString::fromUtf16(s); };

    // The order here is the order of the conditions, not the screen order:
    // the media type comes between the subject and the series.
    addText(unTools::trimBlanks(criteria.callNumber), {text(u"索书号"), text(u"bm_bookno"), {}, S::Single}, exact);
    // With pinyin set, the title, author and series use their pinyin columns instead of the text
    // ones; the call number, publisher, ISBN and subject are the same either way.
    addText(unTools::trimBlanks(criteria.title),
            py ? Field{text(u"题名拼音"), text(u"bm_namepy"), text(u"bm_namefupy"), S::PairInBrackets}
               : Field{text(u"题名"), text(u"bm_name"), text(u"bm_namefu"), S::PairInBrackets},
            exact);
    addText(unTools::trimBlanks(criteria.author),
            py ? Field{text(u"责任者拼音"), text(u"bm_authorpy"), text(u"bm_authorsecpy"), S::PairInBrackets}
               : Field{text(u"责任者"), text(u"bm_author"), text(u"bm_authorsec"), S::PairInBrackets},
            exact);
    addText(unTools::trimBlanks(criteria.publisher), {text(u"出版社"), text(u"bm_publish"), {}, S::Single}, exact);
    const QString isbn = unTools::trimBlanks(criteria.isbn);
    // Only a value left non-empty after trimming is normalised; an empty one passes through, and
    // addText then adds nothing.
    addText(isbn.isEmpty() ? isbn : Isbn::normalise(isbn),
            {text(u"标准书号"), text(u"bm_bookid"), text(u"bm_isbn"), S::PairBare}, exact);
    addText(unTools::trimBlanks(criteria.subject), {text(u"主题词"), text(u"bm_subject"), {}, S::Single}, exact);
    addMedia(unTools::trimBlanks(criteria.mediaLine));
    addText(unTools::trimBlanks(criteria.series),
            py ? Field{text(u"丛书名拼音"), text(u"bm_seriouspy"), {}, S::Single}
               : Field{text(u"丛书名"), text(u"bm_serious"), {}, S::Single},
            exact);
}

QStringList QueryBuilder::searchedColumns()
{
    // Read off the conditions the builder itself makes, so the list cannot
    // drift from them.
    QStringList columns;
    static const QRegularExpression column(QStringLiteral("\\b(bm_\\w+)\\b"));
    // Two passes, first without pinyin and then with it, so the text columns come first; the
    // second pass only adds the pinyin columns, because the shared ones are already listed. The
    // media line stays empty, so bm_jiezhi never appears.
    for (const bool pinyin : {false, true}) {
        SearchCriteria every;
        for (QString *field :
             {&every.callNumber, &every.title, &every.author, &every.publisher, &every.isbn, &every.subject, &every.series})
            *field = QStringLiteral("x");
        every.pinyin = pinyin;
        auto matches = column.globalMatch(QueryBuilder(every, Dialect()).condition());
        while (matches.hasNext()) {
            const QString name = matches.next().captured(1);
            if (!columns.contains(name))
                columns << name;
        }
    }
    return columns;
}

QStringList QueryBuilder::statementLines() const
{
    if (!hasCriterion())
        return {};
    return m_statements.search(m_condition);
}

void QueryBuilder::addText(const QString &value, const Field &field, bool exact)
{
    // An empty value adds neither a condition nor a phrase, so append's joining is not affected.
    if (value.isEmpty())
        return;
    auto compare = [&](const QString &column) {
        return exact ? m_statements.equals(column, value) : m_statements.contains(column, value);
    };
    QString condition;
    // Example: title "计算机", not exact, not pinyin, with C(x) the dialect's contains comparison:
    // the condition is "((C(bm_name)) or (C(bm_namefu)))" and the phrase is "(题名 包含 计算机)".
    switch (field.shape) {
    case Shape::Single:
        condition = QLatin1Char('(') + compare(field.columnA) + QLatin1Char(')');
        break;
    case Shape::PairInBrackets:
        condition = QLatin1String("((") + compare(field.columnA) + QLatin1String(") or (") + compare(field.columnB)
                    + QLatin1String("))");
        break;
    case Shape::PairBare:
        condition = QLatin1Char('(') + compare(field.columnA) + QLatin1String(" or ") + compare(field.columnB)
                    + QLatin1Char(')');
        break;
    }
    const QString verb = exact ? QStringLiteral(" 等于 ") : QStringLiteral(" 包含 ");
    append(condition, QLatin1Char('(') + field.caption + verb + value + QLatin1Char(')'));
}

void QueryBuilder::addMedia(const QString &line)
{
    // An empty box means its list could not be read; the reader then had no
    // choice to make, which is the same as all media.
    if (line.isEmpty() || line == kAllMedia)
        return;
    // "3:图书" gives "(bm_jiezhi=3)" and "(介质类型 等于 图书)"; a line without a colon is all number and
    // has an empty name. The throw propagates out of the constructor.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    const QString number = colon < 0 ? line : line.left(colon);
    if (!isWholeNumber(number))
        throw OpacError(QStringLiteral("介质类型“%1”不是介质类型列表中的一行").arg(line));
    const QString name = colon < 0 ? QString() : line.mid(colon + 1);
    append(QStringLiteral("(bm_jiezhi=") + number + QLatin1Char(')'),
           QStringLiteral("(介质类型 等于 ") + name + QLatin1Char(')'));
}

void QueryBuilder::append(const QString &condition, const QString &description)
{
    // The first pair goes in bare; each later condition follows the previous closing bracket with
    // "and ", giving "(a)and (b)".
    if (!m_condition.isEmpty()) {
        m_condition += QLatin1String("and ");
        m_description += QStringLiteral(" 并且 ");
    }
    m_condition += condition;
    m_description += description;
}
