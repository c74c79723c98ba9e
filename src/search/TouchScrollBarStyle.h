#pragma once

#include <QProxyStyle>

// A scroll bar a finger can drag: 32 pixels across, at every screen size,
// where the application style gives 16.
class TouchScrollBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int kExtent = 32;

    // Owned by `owner`, whose scroll bars use it: a widget does not own its style.
    explicit TouchScrollBarStyle(QObject *owner);

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
