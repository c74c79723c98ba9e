/*
 * Composes one catalogue record from nothing but its code. A generator seeded from the code draws,
 * in a fixed order, the date, the kind of book, the titles and authors, a series, the publisher
 * and ISBN, the edition and physical details, the price, the texts, the cataloguing times and the
 * copies. Because every field comes from one draw sequence, adding, removing or reordering a draw
 * changes all later fields of every composed record. The helpers in the unnamed namespace work out
 * ISBN item ranges, person names, a joining comma and a nation name for translated works.
 */
#include "DemoComposedRecords.h"

#include "DemoLookups.h"
#include "DemoRandom.h"

#include <QHash>

#include <cmath>

namespace {

// The registrant and the item number share eight digits, so the limit is 10 to the power of the
// digits left. A four-character registrant such as 5302 gives 10000; a registrant of eight or more
// characters gives 1.
int itemLimit(const QString &registrant)
{
    int limit = 1;
    for (int i = 0; i < 8 - registrant.size(); ++i)
        limit *= 10;
    return limit;
}

// Each call makes two draws, a surname and then a given name, and joins them.
Phrase personName(DemoRandom &rng, const DemoWords &w)
{
    return rng.pick(w.surnames) + rng.pick(w.givenNames);
}

// The full-width comma carries an empty initials part, so joining it between authors changes only
// the text.
Phrase comma()
{
    return {QStringLiteral("，"), QString()};
}

// Takes the text between the first full-width brackets and maps a one-character nation to its full
// name, keeping anything else as it is. For example, （美）Mark Lutz gives 美国, （丹麦）安徒生 keeps 丹麦, and
// an author without brackets gives an empty string.
QString nationOf(const QString &author)
{
    static const QHash<QString, QString> nations = {{QStringLiteral("美"), QStringLiteral("美国")},
                                                    {QStringLiteral("英"), QStringLiteral("英国")},
                                                    {QStringLiteral("法"), QStringLiteral("法国")},
                                                    {QStringLiteral("俄"), QStringLiteral("俄罗斯")},
                                                    {QStringLiteral("德"), QStringLiteral("德国")},
                                                    {QStringLiteral("日"), QStringLiteral("日本")},
                                                    {QStringLiteral("奥"), QStringLiteral("奥地利")}};
    const QString inside = author.section(u'（', 1).section(u'）', 0, 0);
    return nations.value(inside, inside);
}

} // namespace

DemoRecord composedDemoRecord(qint64 code)
{
    const DemoWords &w = DemoWords::instance();
    // The seed depends on the code alone, which is what makes record k the same in every catalogue
    // that holds it.
    DemoRandom rng(quint64(code) * 0xD1B54A32D192ED03ull + 0x2545F4914F6CDD1Dull);
    DemoRecord r;
    r.code = code;

    // Year and month are both drawn even when pdate shows only the year, such as 1995 rather than
    // 1995-03. The month is still used later for the publication day.
    const int year = rng.between(1980, 2023);
    const int month = rng.between(1, 12);
    r.pdate = rng.percent(30) ? QString::number(year) : QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QChar(u'0'));

    const int kind = rng.weighted({35, 10, 55}); // Chinese literature, translated, non-fiction
    QString classNo;
    QString topicText;
    QStringList seriesKinds;
    // A Chinese novel has a default class and subject, and these are replaced by those of the
    // subtitle form when one is drawn (50%).
    if (kind == 0) {
        r.name = rng.pick(w.novelHeads) + rng.pick(w.novelTails);
        r.author = personName(rng, w);
        classNo = QStringLiteral("I247.5");
        r.subject = QStringLiteral("长篇小说-中国-当代");
        if (rng.percent(50)) {
            const auto &form = rng.pick(w.novelSubtitles);
            r.namefu = form.words;
            classNo = form.classNo;
            r.subject = form.subject;
        }
        if (rng.percent(5))
            r.authorsec = personName(rng, w) + rng.pick(w.roles);
        seriesKinds << QStringLiteral("l");
    } else if (kind == 1) {
        const auto &work = rng.pick(w.foreignWorks);
        r.name = work.title;
        r.author = work.author;
        // In a translated work the translator takes roles.at(0) in 80% of cases and roles.at(1)
        // otherwise; the subject names the nation from the author's brackets, for example
        // 小说-美国-近代.
        r.authorsec = personName(rng, w) + (rng.percent(80) ? w.roles.at(0) : w.roles.at(1));
        classNo = work.classNo;
        r.subject = QStringLiteral("小说-%1-近代").arg(nationOf(work.author.text));
        seriesKinds << QStringLiteral("f");
    } else {
        const auto &topic = rng.pick(w.topics);
        topicText = topic.words.text;
        // The name starts empty unless a prefix is drawn (25%); the topic and then usually a form
        // are appended, and a form with a subject extends the subject after a hyphen.
        if (rng.percent(25))
            r.name = rng.pick(w.prefixes);
        r.name = r.name + topic.words;
        r.subject = topic.subject;
        if (rng.percent(85)) {
            const auto &form = rng.pick(w.forms);
            r.name = r.name + form.words;
            if (!form.subject.isEmpty())
                r.subject += u'-' + form.subject;
        }
        if (rng.percent(30))
            r.namefu = rng.pick(w.subtitles);
        if (rng.percent(30))
            r.namesec = topic.english;
        r.author = personName(rng, w);
        // Adds 0, 1 or 2 more authors, weighted 60/30/10, each after a full-width comma.
        const int more = rng.weighted({60, 30, 10});
        for (int i = 0; i < more; ++i)
            r.author = r.author + comma() + personName(rng, w);
        if (rng.percent(25))
            r.authorsec = personName(rng, w) + rng.pick(w.roles);
        classNo = topic.classNo;
        if (rng.percent(10))
            r.allclass = rng.pick(w.topics).classNo;
        seriesKinds << QStringLiteral("n");
        // A class number starting with TP also admits series of kind c as well as n.
        if (classNo.startsWith(u"TP"))
            seriesKinds << QStringLiteral("c");
    }
    // The book number is the class number, a slash and 1 to 999, for example I247.5/417.
    r.bookno = QStringLiteral("%1/%2").arg(classNo).arg(rng.between(1, 999));

    // A series is drawn with a chance of 40% for translated works and 15% otherwise, and only
    // among series whose kind letter fits. When none fits, the record gets no series and no pick
    // is made.
    if (rng.percent(kind == 1 ? 40 : 15)) {
        std::vector<const DemoWords::Series *> fitting;
        for (const auto &s : w.series) {
            if (seriesKinds.contains(QString(s.kind)))
                fitting.push_back(&s);
        }
        if (!fitting.empty()) {
            const auto *s = rng.pick(fitting);
            r.serious = s->title;
            r.sauthor = s->responsibility;
        }
    }

    const auto &pub = rng.pick(w.publishers);
    r.publish = pub.name;
    r.paddress = pub.place;
    // Chinese books carry ISBNs from 1987 on, 13 digits on the cover from 2007.
    if (year >= 1987) {
        // Books from 1987 get an ISBN, in the Isbn13 style from 2007; earlier years leave both
        // ISBN fields unset.
        r.setIsbn(pub.registrant, rng.below(itemLimit(pub.registrant)),
                  year >= 2007 ? DemoRecord::IsbnStyle::Isbn13 : DemoRecord::IsbnStyle::Isbn10);
        // Some catalogues copied the hyphens into bm_isbn too.
        if (rng.percent(5))
            r.isbn = r.bookid.startsWith(u"978") ? r.bookid : QStringLiteral("978-") + r.bookid.chopped(1) + r.isbn.back();
    }

    // The weighted draw is an index into editions; the last, empty entry means the record has no
    // edition statement.
    const int bcbs = rng.weighted({70, 15, 5, 5, 5});
    static const QString editions[] = {QStringLiteral("第1版"), QStringLiteral("第2版"), QStringLiteral("第3版"),
                                       QStringLiteral("修订版"), QString()};
    r.bcbs = editions[bcbs];

    // A zero weight means that media type is never chosen. Only types 1 and 3 count as books; the
    // others get no pages and no chart, a 12cm size and always a disc appendix.
    r.jiezhi = DemoLookups::kMediaTypes[rng.weighted({960, 20, 2, 0, 8, 6, 4})].id;
    const bool book = r.jiezhi == 1 || r.jiezhi == 3;
    r.pages = book ? rng.between(60, 960) : 0;
    static const QString charts[] = {QStringLiteral("图"), QStringLiteral("插图"), QStringLiteral("图，表"), QString()};
    r.chart = book ? charts[rng.weighted({40, 10, 10, 40})] : QString();
    static const QString sizes[] = {QStringLiteral("19cm"), QStringLiteral("20cm"), QStringLiteral("21cm"),
                                    QStringLiteral("23cm"), QStringLiteral("26cm")};
    r.kaiben = book ? rng.pick(sizes) : QStringLiteral("12cm");
    if (!book || rng.percent(4))
        r.appendix = QStringLiteral("光盘1张");
    r.dzlx = DemoLookups::kAudiences[rng.weighted({80, 8, 8, 4})].id;
    r.zhd = DemoLookups::kBindings[rng.weighted({85, 12, 1, 2})].id;

    // Yuan per page rose over the years; hard covers cost more.
    const double perPage = (0.01 + (year - 1980) * 0.0025) * (0.8 + rng.below(41) / 100.0);
    const int pagesForPrice = r.pages > 0 ? r.pages : 300;
    int tenths = qMax(10, int(std::lround(pagesForPrice * perPage * (r.zhd == 2 ? 15 : 10))));
    r.price = tenths / 10.0;

    // A non-fiction summary draws two sentence templates and puts the topic text in place of {t}.
    // The second template is added only when it is not equal to the first one after that
    // replacement.
    if (kind == 2 && rng.percent(60)) {
        QString a = rng.pick(w.nonFictionSentences);
        QString b = rng.pick(w.nonFictionSentences);
        r.summary = a.replace(QLatin1String("{t}"), topicText);
        if (b != a)
            r.summary += b.replace(QLatin1String("{t}"), topicText);
    } else if (kind != 2 && rng.percent(50)) {
        r.summary = rng.pick(w.literarySentences);
    }
    if (rng.percent(15))
        r.additional = rng.pick(w.notes);
    if (rng.percent(1))
        r.link = QStringLiteral("http://opac.example.org/record/%1").arg(code);
    r.country = QStringLiteral("chi");
    r.user = rng.pick(w.cataloguers);

    // Cataloguing falls 20 to 400 days after the first of the publication month, during office
    // hours from 8 to 17.
    const QDate published(year, month, 1);
    const QDate catalogued = published.addDays(rng.between(20, 400));
    r.date = DemoRecord::dateTime(catalogued, rng.between(8, 17), rng.below(60), rng.below(60));

    // The draw gives 0 to 5 copies, so about 5% of composed records have none.
    const int copies = rng.weighted({5, 40, 35, 12, 5, 3});
    for (int i = 0; i < copies; ++i) {
        DemoCopy c;
        static const char16_t marks[] = {u'0', u'1', u'3', u'4', u'9'};
        c.mark = QString(QChar(marks[rng.weighted({70, 18, 6, 2, 4})]));
        // The location is chosen in this order: non-books go to 5, media type 3 to 6, audience 2
        // to 4. Otherwise a translated work goes to 3 in 20% of cases, else to 1 (75%), else to 2
        // (70%), else to 7. Each copy is logged 0 to 30 days after cataloguing.
        if (!book)
            c.place = 5;
        else if (r.jiezhi == 3)
            c.place = 6;
        else if (r.dzlx == 2)
            c.place = 4;
        else
            c.place = kind == 1 && rng.percent(20) ? 3 : (rng.percent(75) ? 1 : (rng.percent(70) ? 2 : 7));
        c.logdate = DemoRecord::dateTime(catalogued.addDays(rng.between(0, 30)), rng.between(8, 17), rng.below(60),
                                         rng.below(60));
        r.copies.push_back(c);
    }
    return r;
}
