#pragma once

// A drop-down list of device paths (the serial ports). A path wider than
// the field (a port saved by a link of its own, a by-id name) is shown cut
// in the middle, so that its folder and the device's own name both stay in
// view; pointing at it shows the whole path, and the open list is wide
// enough for the longest path on the screen.

#include <QComboBox>

class PathList : public QComboBox
{
public:
    explicit PathList(QWidget *parent = nullptr);

    // The current path as the field shows it: whole where it fits, else cut
    // in the middle to the field's width.
    QString shownText() const;

    void showPopup() override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int fieldWidth() const;
};
