// The committed pictures are what tools/pictures draws today: a changed
// drawing that was not run again fails here.

#include "TestEnv.h"

#include "app/TFlashTools.h"
#include "data/unTools.h"
#include "kiosk/Pictures.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

class TestKioskPictures : public QObject
{
    Q_OBJECT

private slots:
    void committedPicturesAreCurrent_data();
    void committedPicturesAreCurrent();
    void splashTextLiesOnTheDarkPart_data();
    void splashTextLiesOnTheDarkPart();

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

namespace {

// WCAG's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

} // namespace

void TestKioskPictures::splashTextLiesOnTheDarkPart_data()
{
    QTest::addColumn<QString>("status");
    QTest::newRow("while connecting") << unTools::kConnectingText;
    QTest::newRow("design text") << QStringLiteral("系统正在初始化，请稍候...");
}

// The splash writes its status in white at a fixed place: everything of the
// picture under that text must be dark enough for white to read well (a
// contrast of 4.5:1, what text of this size needs).
void TestKioskPictures::splashTextLiesOnTheDarkPart()
{
    QFETCH(QString, status);
    TFlashTools splash(status);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QCOMPARE(splash.lbView->text(), status);
    const QRect text = splash.lbView->geometry();
    Pictures::load();
    const QImage picture = QImage(Pictures::kSplash).scaled(splash.size()).convertToFormat(QImage::Format_RGB32);
    QVERIFY(picture.rect().contains(text));
    double worst = 1e9;
    QPoint worstAt;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            const double contrast = 1.05 / (luminance(picture.pixel(x, y)) + 0.05);
            if (contrast < worst) {
                worst = contrast;
                worstAt = QPoint(x, y);
            }
        }
    }
    QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("contrast %1:1 at %2,%3 under the text %4,%5 %6x%7")
                                          .arg(worst, 0, 'f', 2)
                                          .arg(worstAt.x())
                                          .arg(worstAt.y())
                                          .arg(text.x())
                                          .arg(text.y())
                                          .arg(text.width())
                                          .arg(text.height())));
}

QTEST_MAIN(TestKioskPictures)
#include "tst_kiosk_pictures.moc"
