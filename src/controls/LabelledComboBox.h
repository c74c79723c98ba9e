#pragma once

#include <QComboBox>

// A combo box that a screen reader knows by its label. On Linux Qt names a
// combo box after the line it shows, so the media type box would be read as
// "全部" rather than as the field it is; this one is named by its buddy label
// (or its accessible name) and gives the line shown as its value and as the
// selected item of its list.
class LabelledComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit LabelledComboBox(QWidget *parent = nullptr);
};
