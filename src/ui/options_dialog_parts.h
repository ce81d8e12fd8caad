// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <initializer_list>
#include <string>
#include <utility>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace sorvane::ui {

// The pieces the options dialogs of text values share.

// A text box with the text it shows while empty and its tooltip.
QLineEdit* HintedTextBox(const QString& placeholder, const QString& tip, QWidget* parent);
// A box's text without the blanks at either end.
std::string TrimmedText(const QLineEdit* box);

// The hidden red line that says why OK was refused.
QLabel* NewProblemLine(QWidget* parent);
// Shows problem on the line and puts the focus on the box it is about, when there is one.
void ShowProblem(QLabel* line, const std::string& problem, QWidget* box);
// The same for a setting's problem: the box is the one of boxes whose setting key it names.
using KeyedBox = std::pair<const char*, QWidget*>;
void ShowProblemOf(QLabel* line, const std::string& key, const std::string& problem,
                   std::initializer_list<KeyedBox> boxes);

// Lays the dialog out as a column: the groups, which scroll on a screen too small for them,
// then the problem line and OK and Cancel, which stay. OK calls the dialog's accept.
void LayOutOptionGroups(QDialog* dialog, std::initializer_list<QGroupBox*> groups, QLabel* problem);

} // namespace sorvane::ui
