#include "TFlashTools.h"

#include "data/unTools.h"
#include "kiosk/Pictures.h"
#include "ui/Fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

TFlashTools::TFlashTools(const QString &status, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FlashTools"));
    // Never seen (no border), but it tells the splash from the kiosk window
    // in a window list.
    setWindowTitle(QStringLiteral("系统初始化"));
    setFixedSize(306, 206);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 307, 207);
    Pictures::load();
    Image1->setPixmap(QPixmap(Pictures::kSplash));
    Image1->setScaledContents(true);

    lbView = new QLabel(QStringLiteral("系统正在初始化，请稍候..."), this);
    lbView->setObjectName(QStringLiteral("lbView"));
    lbView->move(16, 152);
    lbView->setFont(Fonts::song(15));
    lbView->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    FormCreate(status);
}

void TFlashTools::FormCreate(const QString &status)
{
    lbView->setText(status);
    lbView->adjustSize();
}

void TFlashTools::showAndPaint()
{
    show();
    // The window system maps the window asynchronously; give it a moment to
    // become visible, then paint it once, before the blocking connect starts.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
