// Two figures of the window, each beside its peer, as table rows:
// - a press of "Получить" until the memo shows the forecast, against the stand-in service in
//   its own process, beside curl fetching the same page;
// - a repaint of the picture box, beside a widget drawing an unscaled pixmap of the same drawn
//   size and pixels.
#include "BuildSettings.h"
#include "Measure.h"
#include "StandIn.h"
#include "Unit1.h"
#include "Unit2.h"

#include "platform/forms/TApplication.h"
#include "platform/inet/client/TIdAntiFreeze.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

namespace
{

void pressBesideCurl(QTextStream &out, TForm1 &form, TIdAntiFreeze &waiter, const QString &url)
{
    QList<double> presses, curls;
    for (int run = 0; run < 21; ++run) {
        form.Memo1->clear();
        // The press starts from a settled window, as a user's does: the cleared memo's repaint,
        // and the display server's drawing of it, are not the press's.
        QCoreApplication::processEvents();
        QGuiApplication::sync();
        QElapsedTimer clock;
        clock.start();
        form.Button1Click(form.Button1);
        presses << msSince(clock);
        if (form.Memo1->toPlainText().size() < 10)
            return;
        curls << curlMs(waiter, url, 30000);
    }
    out << "| press to the memo's text | " << median(presses) << " ms | curl " << median(curls)
        << " ms | " << median(presses) / median(curls) << " |\n";
}

// The peer of the picture box: a widget that draws one pixmap, unscaled, at its top-left.
class PlainPixmapBox : public QWidget
{
public:
    explicit PlainPixmapBox(QPixmap pixmap) : m_pixmap(std::move(pixmap))
    {
        resize(m_pixmap.size());
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawPixmap(0, 0, m_pixmap); }

private:
    QPixmap m_pixmap;
};

// The pixels the picture box draws, transparent where it leaves the parent's face showing.
QPixmap drawnPixels(TImage &box)
{
    const QRect drawn = TImage::drawnRect(box.Picture().Bitmap().size(), box.size());
    QImage pixels(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    box.render(&pixels, QPoint(), QRegion(drawn), QWidget::RenderFlags());
    return QPixmap::fromImage(pixels);
}

// Both widgets are drawn the same way, through QWidget::render into one target, so the ratio
// is what the picture box costs beyond drawing its pixels.
void repaintBesidePixmap(QTextStream &out, TForm1 &form)
{
    PlainPixmapBox plain(drawnPixels(*form.Image1));
    QImage target(form.Image1->size(), QImage::Format_ARGB32_Premultiplied);
    QList<double> repaints, pixmaps;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 1000; ++i)
            form.Image1->render(&target);
        repaints << msSince(clock) / 1000;
        clock.restart();
        for (int i = 0; i < 1000; ++i)
            plain.render(&target);
        pixmaps << msSince(clock) / 1000;
    }
    out << "| repaint of the picture box | " << median(repaints) * 1000 << " us | unscaled pixmap "
        << median(pixmaps) * 1000 << " us | " << median(repaints) / median(pixmaps) << " |\n";
}

} // namespace

int main(int argc, char **argv)
{
    TApplication application(argv[0]);
    if (argc != 2) {
        QTextStream(stderr) << "usage: bench_window FORECAST_SERVICE\n";
        return 2;
    }
    const StandIn service(QString::fromLocal8Bit(argv[1]), QString::number(HOROSCOPE_DEMO_PORT),
                          "normal");
    if (!service.listening())
        return 1;
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    Form1->show();
    TIdAntiFreeze waiter;
    QTextStream out(stdout);
    pressBesideCurl(out, *Form1, waiter,
                    QStringLiteral("http://%1/prediction/aries/today").arg(TForm1::ForecastHost));
    repaintBesidePixmap(out, *Form1);
    return 0;
}
