#pragma once

#include <QGroupBox>

// A captioned border around other controls; it never takes the focus.
class TGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TGroupBox(QWidget *parent = nullptr);

    // The picture, inside Qt, that the Fusion style draws a group box's border from.
    static QString fusionBorderPicture();

protected:
    void paintEvent(QPaintEvent *event) override;
};
