#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// A line of text beside the pointer, over a window's drawing: the angles a
// drag turns the figure to. Not a control of the window's layout: shown
// only while the drag lasts, and clicks pass through it.
class Readout : public QWidget
{
    Q_OBJECT
public:
    explicit Readout(QWidget *parent = nullptr);

    // Shows the text with its top-left corner a little below and to the
    // right of the point, in the parent's coordinates, inside the parent.
    void showAt(const QString &text, QPoint pointer);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace ui
