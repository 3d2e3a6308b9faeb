#include "TForm.h"

#include <QEvent>
#include <QFontMetrics>

namespace
{

constexpr double designDotsPerInch = 96.0;
constexpr double pointsPerInch = 72.0;

int scaled(int value, int numerator, int denominator)
{
    return qRound(static_cast<double>(value) * numerator / denominator);
}

// A font is stored in points and drawn at the whole pixel height those points have at 96 dots
// per inch: 8 points are 11 pixels, 10 points are 13.
void convertToPixels(QWidget *widget)
{
    QFont font = widget->font();
    if (font.pixelSize() > 0)
        return;
    font.setPixelSize(qRound(font.pointSizeF() * designDotsPerInch / pointsPerInch));
    widget->setFont(font);
}

// The controls of the design are the named children; Qt's own inner widgets (viewports,
// scroll bars, pop-ups) are either unnamed or named "qt_...".
QList<QWidget *> designControls(const QWidget *form)
{
    QList<QWidget *> controls;
    for (QWidget *child : form->findChildren<QWidget *>()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            controls.append(child);
    }
    return controls;
}

} // namespace

// A single fixed border: a title, the system menu and the close button, nothing to minimise,
// maximise or resize; on Windows the thin border of a fixed-size dialog, without a sizing frame.
TForm::TForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
}

void TForm::Loaded()
{
    convertFonts();
    const int textHeight = QFontMetrics(font()).height();
    if (textHeight != designTextHeight)
        scaleBy(textHeight, designTextHeight);
    setFixedSize(size());
}

void TForm::convertFonts()
{
    convertToPixels(this);
    for (QWidget *child : designControls(this)) {
        if (child->testAttribute(Qt::WA_SetFont))
            convertToPixels(child);
    }
}

void TForm::scaleBy(int numerator, int denominator)
{
    for (QWidget *child : designControls(this)) {
        const QRect g = child->geometry();
        child->setGeometry(
            scaled(g.x(), numerator, denominator), scaled(g.y(), numerator, denominator),
            scaled(g.width(), numerator, denominator), scaled(g.height(), numerator, denominator));
        if (child->testAttribute(Qt::WA_SetFont)) {
            QFont font = child->font();
            font.setPixelSize(scaled(font.pixelSize(), numerator, denominator));
            child->setFont(font);
        }
    }
    resize(scaled(width(), numerator, denominator), scaled(height(), numerator, denominator));
}

bool TForm::event(QEvent *event)
{
    // The window font is turned into pixels as soon as the design sets it, before the controls
    // exist: they are made with the pixel font, and none takes a font change for it (on which
    // the combo box would build its list and lay out all its items).
    if (event->type() == QEvent::FontChange)
        convertToPixels(this);
    const bool handled = QWidget::event(event);
    m_placement->handle(event);
    return handled;
}
