#pragma once

#include <QRadioButton>

// A radio button of a group formed by its parent: only the checked button of the group is a
// Tab stop, and any arrow key moves the focus to the next or previous button of the group, round
// the ends, and checks it. A click anywhere in its box checks it and gives it the focus, not
// only one on its circle or caption.
class TRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit TRadioButton(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QList<TRadioButton *> group() const;
    void syncTabStops();
};
