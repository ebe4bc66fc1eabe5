// What screen readers are told about the main window's labels that act as
// buttons or show a figure: Qt sees plain labels, with no role to press and
// no text a reader is asked to read out.
#pragma once

class QLabel;
class QObject;
class QString;

namespace vantrell::access {

// A label a person presses: a button for screen readers, whose press action
// sends the label a Space key, as pressing it from the keyboard does.
void ActsAsButton(QLabel* label);
// A label that shows a figure (the result, the total): its accessible name
// says what the figure is, and its text (the figure) is readable.
void ShowsFigure(QLabel* label);
// Tells screen readers that the figure of a label marked by ShowsFigure has
// changed, once per new figure. Returns whether it had.
bool TellFigureChanged(QLabel* label);
// Whether a label was marked by ActsAsButton.
bool IsButton(const QObject* label);

}  // namespace vantrell::access
