#include "TImage.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QResource>

#include <cmath>

namespace
{

// A screen reader presents a picture box as a picture; its name says what the picture shows.
QAccessibleInterface *pictureInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

TImage::TImage(QWidget *parent) : QWidget(parent), m_picture([this] { pictureChanged(); })
{
    static const bool presentedAsPicture = [] {
        QAccessible::installFactory(pictureInterface);
        return true;
    }();
    Q_UNUSED(presentedAsPicture)
    setFocusPolicy(Qt::NoFocus);
}

namespace
{

QByteArray resourceBytes(const QString &path)
{
    const QResource resource(path);
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    // The bytes stay where the executable carries them: nothing is copied, and only what is
    // drawn is ever read.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

} // namespace

void TImage::setPictureResource(const QString &path)
{
    m_pictureResource = path;
    m_pictureResourceRead = false;
    update();
}

void TImage::readPictureResource() const
{
    if (m_pictureResourceRead)
        return;
    m_picture.loadFromData(resourceBytes(m_pictureResource));
    m_pictureResourceRead = true;
}

TPicture &TImage::Picture()
{
    readPictureResource();
    return m_picture;
}

const TPicture &TImage::Picture() const
{
    readPictureResource();
    return m_picture;
}

QRect TImage::drawnRect(QSize picture, QSize box)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    const double aspect = static_cast<double>(w) / h;
    const auto trunc = [](double v) { return static_cast<int>(std::trunc(v)); };
    int drawnWidth = 0;
    int drawnHeight = 0;
    if (w > h) {
        drawnWidth = box.width();
        drawnHeight = trunc(box.width() / aspect);
        if (drawnHeight > box.height()) {
            drawnHeight = box.height();
            drawnWidth = trunc(box.height() * aspect);
        }
    } else {
        drawnHeight = box.height();
        drawnWidth = trunc(box.height() * aspect);
        if (drawnWidth > box.width()) {
            drawnWidth = box.width();
            drawnHeight = trunc(box.width() / aspect);
        }
    }
    return {0, 0, drawnWidth, drawnHeight};
}

void TImage::pictureChanged()
{
    // The whole box is repainted, background first, so nothing of a wider picture remains.
    // Reading the box's resource asks for no repaint: every paint reads it first.
    if (m_pictureResourceRead)
        update();
}

// The box in the screen's own pixels, whole pixels only, so that the picture stays inside it.
QSize TImage::deviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(width() * ratio), static_cast<int>(height() * ratio)};
}

QSize TImage::drawingSize(const TBitmap &bitmap) const
{
    return drawnRect(bitmap.size(), deviceSize()).size();
}

bool TImage::drawingIsCurrent(const TBitmap &bitmap, QSize size) const
{
    return m_drawingSerial == bitmap.serial() && m_drawing.size() == size &&
           m_drawing.devicePixelRatio() == devicePixelRatioF();
}

// Nearest-neighbour sampling keeps every drawn pixel one picture pixel, so leaving out the key
// colour after sampling gives the same mask as sampling a full-size mask.
QImage TImage::keyedDrawing(const TBitmap &bitmap, QSize size)
{
    QImage drawing = bitmap.sampled(size);
    const QRgb key = bitmap.transparentColor();
    for (int y = 0; y < drawing.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(drawing.scanLine(y));
        for (int x = 0; x < drawing.width(); ++x) {
            if ((line[x] | 0xff000000u) == key)
                line[x] = 0;
        }
    }
    return drawing;
}

void TImage::refreshDrawing()
{
    const TBitmap &bitmap = Picture().Bitmap();
    // The picture is fitted and sampled in the screen's pixels: on a screen of 150 % each
    // screen pixel shows the picture pixel under its centre, not a smoothed drawing drawn at
    // 100 % and stretched again.
    const QSize size = drawingSize(bitmap);
    if (drawingIsCurrent(bitmap, size))
        return;
    m_drawing = QPixmap::fromImage(keyedDrawing(bitmap, size));
    m_drawing.setDevicePixelRatio(devicePixelRatioF());
    m_drawingSerial = bitmap.serial();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (Picture().Bitmap().serial() == 0)
        return;
    refreshDrawing();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_drawing);
}
