#pragma once

#include "TPicture.h"

#include <QPixmap>
#include <QWidget>

#ifndef Q_OS_WIN
#include "SideJob.h"

#include <memory>
#endif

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

#ifndef Q_OS_WIN
    // Starts sampling the picture for the box's present size beside the caller, for the box's
    // next paint: a window about to be shown for the first time has its boxes do it while it is
    // made.
    void prepareFrame();
#endif

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QImage keyedFrame(const TBitmap &bitmap, QSize size);

    void pictureChanged();
    QSize deviceSize() const;
    QSize frameSize(const TBitmap &bitmap) const;
    bool frameIsCurrent(const TBitmap &bitmap, QSize size) const;
    QImage newFrame(const TBitmap &bitmap, QSize size);
    void refreshFrame();
    void readPictureResource() const;

    mutable TPicture m_picture;
    QString m_pictureResource;
    mutable bool m_pictureResourceRead = true;
    QPixmap m_frame;
    quint64 m_frameSerial = 0;
#ifndef Q_OS_WIN
    QImage m_prepared;
    quint64 m_preparedSerial = 0;
    // Made last, so that it goes first and the job has ended before what it writes goes.
    std::unique_ptr<SideJob> m_preparing;
#endif
};
