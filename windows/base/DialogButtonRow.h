#pragma once

class QHBoxLayout;
class QPushButton;

// The bottom row of the entry dialogs: Help at the left when there is one,
// OK and Cancel at the right, OK the default button.
QHBoxLayout* DialogButtonRow(QPushButton* help, QPushButton* ok, QPushButton* cancel);
