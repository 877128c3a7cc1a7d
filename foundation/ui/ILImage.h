#pragma once

#include <QColor>
#include <QWidget>

class TImageList;

// Shows one picture of an image list on a background colour.
class TILImage : public QWidget
{
    Q_OBJECT
public:
    explicit TILImage(QWidget* parent = nullptr);

    // The list is not owned. A new list sizes the control to its pictures.
    const TImageList* ImageList() const { return FImageList; }
    void SetImageList(const TImageList* list);
    // The picture shown; out of range shows the background only.
    int ILIndex() const { return FILIndex; }
    void SetILIndex(int index);
    QColor BGColor() const { return FBGColor; }
    void SetBGColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TImageList* FImageList = nullptr;
    int FILIndex = 0;
    QColor FBGColor;
};
