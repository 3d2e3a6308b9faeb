#pragma once

#include <QGroupBox>

// A captioned frame; it never takes the focus.
class TGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TGroupBox(QWidget *parent = nullptr);

    // The picture, inside Qt, that the Fusion style draws a group box's frame from.
    static QString fusionFramePicture();

protected:
    void paintEvent(QPaintEvent *event) override;
};
