// When the record of the result's current row is read again, without a
// window: the events of the result page and the page control in the order a
// reader makes them, and what each asks for.

#include "kiosk/DetailReloadPolicy.h"

#include <QTest>

class TestDetailReloadPolicy : public QObject
{
    Q_OBJECT

private slots:
    // Events: "row" the current row changed with another page shown,
    // "row@detail" with the detail page shown, "held@detail" the same by a
    // held arrow key, "detail"/"list" a page shown, "due" the later reload
    // runs. Answers: "-" nothing, "now" reload at once, "later" reload once
    // the queued events are through; "due" always reloads.
    void steps_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("answers");
        auto row = [](const char *name, const QString &events, const QString &answers) {
            QTest::newRow(name) << events.split(QLatin1Char(' ')) << answers.split(QLatin1Char(' '));
        };
        row("row on the detail page reads at once", u"row@detail row@detail"_qs, u"now now"_qs);
        row("rows passed elsewhere are read once, when the page shows", u"row row list detail"_qs, u"- - - now"_qs);
        row("a second visit reads nothing", u"row detail list detail"_qs, u"- now - -"_qs);
        row("a page without a row change reads nothing", u"detail list detail"_qs, u"- - -"_qs);
        row("the list page never reads", u"row list row list"_qs, u"- - - -"_qs);
        row("a held key queues one read", u"held@detail held@detail held@detail due"_qs, u"later - - due"_qs);
        row("after the queued read a held key queues again", u"held@detail due held@detail"_qs, u"later due later"_qs);
        row("a single step reads at once beside a queued read", u"held@detail row@detail due"_qs, u"later now due"_qs);
        row("the queued read covers rows passed elsewhere", u"held@detail row due detail"_qs, u"later - due -"_qs);
    }

    void steps()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, answers);
        QCOMPARE(events.size(), answers.size());
        DetailReloadPolicy policy;
        using Step = DetailReloadPolicy::Step;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QString &event = events[i];
            QString answer;
            if (event == u"due") {
                policy.laterReloadDue();
                answer = u"due"_qs;
            } else if (event == u"detail" || event == u"list") {
                answer = policy.pageChanged(event == u"detail") ? u"now"_qs : u"-"_qs;
            } else {
                const Step step = policy.rowChanged(event.endsWith(u"@detail"), event.startsWith(u"held"));
                answer = step == Step::ReloadNow ? u"now"_qs : step == Step::ReloadLater ? u"later"_qs : u"-"_qs;
            }
            QVERIFY2(answer == answers[i],
                     qPrintable(QStringLiteral("event %1 (%2): %3, expected %4").arg(i + 1).arg(event, answer, answers[i])));
        }
    }
};

QTEST_GUILESS_MAIN(TestDetailReloadPolicy)
#include "tst_detailreloadpolicy.moc"
