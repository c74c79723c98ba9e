#pragma once

#include <QProxyStyle>

// A scroll bar a finger can drag: 32 pixels across, at every screen size,
// where the application style gives 16.
class TouchScrollBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int kExtent = 32;

    // One for the application, made on first use and owned by it.
    static TouchScrollBarStyle *instance();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    TouchScrollBarStyle();
};
