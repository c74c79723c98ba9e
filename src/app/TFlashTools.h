#pragma once

#include <QWidget>

class QLabel;

// The small borderless window shown while the database connection opens.
class TFlashTools : public QWidget
{
    Q_OBJECT

public:
    // `status` is the line it shows under the picture.
    explicit TFlashTools(const QString &status, QWidget *parent = nullptr);

    // Shows the window and paints it before returning, since the connect that
    // follows blocks the event loop.
    void showAndPaint();

    QLabel *lbView = nullptr;

private:
    void FormCreate(const QString &status);

    QLabel *Image1 = nullptr;
};
