#pragma once

#include "foundation/ui/VaskForm.h"

#include <QColor>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Work Exposure": the description of a work exposure and the colour graphs
// show it in. OK and Cancel close without checks: the record refuses a
// description it already holds.
class TfNewWorkExposure : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfNewWorkExposure(QWidget* parent = nullptr);

    // Fills the description and the swatch before showing.
    void setData(const QString& description, const QColor& colour);
    QString ExposureName() const;
    QColor Colour() const { return FColour; }

    QTabWidget* pcPages;
    QWidget* tsWorkExposure;
    QLabel* lblWorkExposure;
    QLineEdit* edtWorkExposure;
    QLabel* lblColour;
    QFrame* sColour;
    QPushButton* btnColour;
    QPushButton* bOk;
    QPushButton* bCancel;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;

private:
    void SetColour(const QColor& colour);
    void ColourClick();

    QColor FColour;
};
