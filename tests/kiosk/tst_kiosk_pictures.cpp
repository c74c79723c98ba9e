// The committed pictures are what tools/pictures draws today: a changed
// drawing that was not run again fails here.

#include "TestEnv.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestKioskPictures : public QObject
{
    Q_OBJECT

private slots:
    void committedPicturesAreCurrent_data();
    void committedPicturesAreCurrent();

private:
    QTemporaryDir m_drawn;
};

void TestKioskPictures::committedPicturesAreCurrent_data()
{
    QVERIFY(m_drawn.isValid());
    QString output;
    const int rc = TestEnv::run(TestEnv::binaryDir() + QStringLiteral("/bin/make-pictures"), {m_drawn.path()}, &output);
    QVERIFY2(rc == 0, qPrintable(output));

    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("splash") << "splash.jpg" << QSize(306, 206);
    QTest::newRow("start background") << "back.jpg" << QSize(1024, 768);
    QTest::newRow("banner") << "banner.jpg" << QSize(1024, 60);
    QTest::newRow("criteria tab") << "tab-find.png" << QSize(16, 16);
    QTest::newRow("result tab") << "tab-list.png" << QSize(16, 16);
    QTest::newRow("detail tab") << "tab-detail.png" << QSize(16, 16);
}

void TestKioskPictures::committedPicturesAreCurrent()
{
    QFETCH(QString, name);
    const QImage committed(TestEnv::sourceDir() + QStringLiteral("/resources/pictures/") + name);
    const QImage drawn(QDir(m_drawn.path()).filePath(name));
    QFETCH(QSize, size);
    QCOMPARE(committed.size(), size);
    QCOMPARE(drawn.size(), committed.size());

    // Another build of the font or JPEG libraries may move a few levels here
    // and there; a changed drawing moves far more.
    const QImage a = committed.convertToFormat(QImage::Format_ARGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_ARGB32);
    qint64 difference = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            difference += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q))
                          + qAbs(qAlpha(p) - qAlpha(q));
        }
    }
    const double perChannel = double(difference) / (4.0 * a.width() * a.height());
    QVERIFY2(perChannel < 1.0, qPrintable(QStringLiteral("mean difference %1").arg(perChannel)));
}

QTEST_MAIN(TestKioskPictures)
#include "tst_kiosk_pictures.moc"
