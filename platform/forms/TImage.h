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
    // The file is read when the picture is first asked for or drawn: a hidden window's boxes
    // leave theirs unread until one is shown.
    Q_PROPERTY(QString pictureResource READ pictureResource WRITE setPictureResource)

public:
    explicit TImage(QWidget *parent = nullptr);

    TPicture &Picture();
    const TPicture &Picture() const;

    QString pictureResource() const { return m_pictureResource; }
    void setPictureResource(const QString &path);

    // Where a picture of the given size is drawn in a box of the given client size.
    static QRect drawnRect(QSize picture, QSize box);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QImage keyedDrawing(const TBitmap &bitmap, QSize size);

    void pictureChanged();
    QSize deviceSize() const;
    QSize drawingSize(const TBitmap &bitmap) const;
    bool drawingIsCurrent(const TBitmap &bitmap, QSize size) const;
    void refreshDrawing();
    void readPictureResource() const;

    mutable TPicture m_picture;
    QString m_pictureResource;
    mutable bool m_pictureResourceRead = true;
    QPixmap m_drawing;
    quint64 m_drawingSerial = 0;
};
