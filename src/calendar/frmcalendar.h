// The calendar window "frmCalendar": a month sheet with today, the selected
// day, its full date and its Chinese lunar date.
//
// Opening it: create it anew whenever none is open (it deletes itself when
// closed, so keep a QPointer), call PlaceBeside() with the main window, then
// show() and activateWindow(). An open one is only activated and kept on top;
// it stays where it is then, so a click never moves it. While the main window
// moves, the calendar moves with it. Each new window starts at today.
#pragma once

#include <QDate>
#include <QLocale>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "calendar/monthgrid.h"

class QLabel;
class QMouseEvent;
class QPaintEvent;
class QPushButton;

namespace vantrell {

class CalendarShape;

class frmCalendar : public QWidget {
    Q_OBJECT

public:
    using TodaySource = std::function<QDate()>;

    // `today` answers the current date (the system's when empty); `locale`
    // writes the date line.
    explicit frmCalendar(QWidget* parent = nullptr, TodaySource today = {},
                         const QLocale& locale = QLocale());

    // The window the calendar stands beside: at each activation it goes where
    // the main window then is, its left edge a fixed distance from the main
    // window's, below it (above it when the screen has no room below), wholly
    // on the main window's screen and clear of the main window's controls.
    void PlaceBeside(const QWidget& mainWindow);

    void Form_Load();
    void Form_Activate();
    void DrawCalendar();
    void Let_Text(const QDate& date);
    void ConvertLunar();

    void lblDay_Click(int index);
    void lblToday_Click();
    void lblMonthPrev_MouseDown();
    void lblMonthNext_MouseDown();
    void Command1_Click();

    void Form_MouseMove();
    void lblDay_MouseMove(int index);
    void lblMonthPrev_MouseMove();
    void lblMonthNext_MouseMove();
    void lblMonthYear_MouseMove();
    void lblToday_MouseMove();

    YearMonth ViewDate{};
    QDate SelDate;  // null: no day selected
    QString MonthYearText;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createHeading();
    void createGrid();
    void createPanel();
    QLabel* addLabel(const QString& name, const QString& accessibleName, const QRect& place);
    void paintCell(int index, bool selected);
    QDate today() const;
    void followMainWindow();
    // The main window moved: the calendar moves as far, staying on the screen.
    void mainWindowMoved();

    TodaySource today_;
    QLocale locale_;
    QPointer<const QWidget> mainWindow_;
    QPoint mainWindowAt_;  // where the main window stood when the calendar last followed it
    int highlightedCell_ = -1;

    QLabel* lblMonthYear = nullptr;
    QLabel* lblMonthPrev = nullptr;
    QLabel* lblMonthNext = nullptr;
    std::array<QLabel*, 7> lblDOW{};
    std::array<QLabel*, kGridCells> lblDay{};
    QLabel* Label1 = nullptr;
    QLabel* lblLunar = nullptr;
    QLabel* lblToday = nullptr;
    CalendarShape* ShpBtnToday = nullptr;
    QPushButton* Command1 = nullptr;
};

// The date line: the locale's long date, a blank and the weekday's full name,
// the weekday written once even where the long date already holds it.
QString CalendarDateLine(const QDate& date, const QLocale& locale);

}  // namespace vantrell
