#pragma once

#include <QWidget>

// A picture box: it shows a picture and takes no input and no focus.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);
};
