#pragma once

#include "TPicture.h"

#include <QPixmap>
#include <QWidget>

// A picture box that takes no input and no focus. It draws its picture stretched to fit,
// keeping the proportions, from the top-left corner, and leaves out every pixel of the
// picture's transparent colour so that the parent's face shows through. It draws in the
// screen's own pixels, which are finer than the window's on a scaled screen.
class TImage : public QWidget
{
    Q_OBJECT
    // The resource holding the BMP file the box starts with, set from the window description.
    Q_PROPERTY(QString pictureResource READ pictureResource WRITE setPictureResource)

public:
    explicit TImage(QWidget *parent = nullptr);

    TPicture &Picture() { return m_picture; }
    const TPicture &Picture() const { return m_picture; }

    QString pictureResource() const { return m_pictureResource; }
    void setPictureResource(const QString &path);

    // Where a picture of the given size is drawn in a box of the given client size.
    static QRect drawnRect(QSize picture, QSize box);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void pictureChanged();
    QSize deviceSize() const;
    void refreshFrame();

    TPicture m_picture;
    QString m_pictureResource;
    QPixmap m_frame;
    quint64 m_frameSerial = 0;
};
