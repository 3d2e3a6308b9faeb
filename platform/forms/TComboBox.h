#pragma once

#include <QComboBox>
#include <QString>

#include <functional>

// A drop-down list: the field shows the selected item and takes no free text, the open list
// shows eight items, and typed letters select the first item from the top that begins with
// the letters typed so far (case ignored); a pause of half a second starts a new search. The
// open list follows the same rule: the letters highlight the item, which Enter then selects.
class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    // Milliseconds from any fixed point; tests replace it to control the pauses.
    using Clock = std::function<qint64()>;

    static constexpr int dropDownCount = 8;
    static constexpr qint64 searchPauseMs = 500;

    explicit TComboBox(QWidget *parent = nullptr);

    void setClock(Clock clock) { m_clock = std::move(clock); }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The open list's keys, before its own search sees them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isSearchKey(const QKeyEvent *event);
    // The row of the first item from the top that begins with the letters typed so far, with
    // `typed` the latest; -1 when none does.
    int search(const QString &typed);

    Clock m_clock;
    QString m_searchText;
    qint64 m_lastKeyMs = 0;
};
