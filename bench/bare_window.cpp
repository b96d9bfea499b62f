// The floor under any Qt program on the same X server, measured the way
// the program is measured (bench/xprobe.cpp watches the frame buffer):
//
//   bench_bare_window start       an application and one empty window of
//                                 the start window's size (778 x 571): what
//                                 start-up costs before any program of this
//                                 toolkit draws anything of its own
//   bench_bare_window start text  the same window showing one line of text
//                                 in the default font: what any window with
//                                 text costs on top (the font set-up)
//   bench_bare_window click full  a maximised window filled with one
//                                 colour; each press of the button fills
//                                 all of it with the next colour: a click
//                                 that repaints and sends a whole window
//   bench_bare_window click small the same, but a press repaints only a 32 x
//                                 32 square at the top-left corner: a click
//                                 that sends almost nothing
//   bench_bare_window click switch
//                                 two such windows, both maximised, one over
//                                 the other; a press in the front one raises
//                                 and activates the other, which shows the
//                                 next colour, painted while it was covered:
//                                 a click that brings another window, its
//                                 pixels ready, to the front
//   bench_bare_window click switch button
//                                 the same, but a push button of the
//                                 parameter window's AVANTI size, a third of
//                                 the way across and down, does it when
//                                 clicked: with the button's own repaints at
//                                 its press and its release
//
// The colours, in turn from the first: 336699, 993366, 669933.
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

const QRgb kColours[] = {0xff336699, 0xff993366, 0xff669933};

class ClickWindow : public QWidget
{
public:
    explicit ClickWindow(bool full)
        : m_full(full)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(QStringLiteral("Bare"));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        if (m_full) {
            painter.fillRect(event->rect(), QColor::fromRgb(kColours[m_index]));
            return;
        }
        // Everything in the first colour but the square.
        painter.fillRect(event->rect(), QColor::fromRgb(kColours[0]));
        painter.fillRect(QRect(0, 0, 32, 32).intersected(event->rect()), QColor::fromRgb(kColours[m_index]));
    }
    void mousePressEvent(QMouseEvent *) override
    {
        m_index = (m_index + 1) % 3;
        if (m_full)
            update();
        else
            update(QRect(0, 0, 32, 32));
    }

private:
    bool m_full;
    int m_index = 0;
};

// One of a pair of maximised windows, one over the other. A press (or a
// click of its push button) brings the other to the front, raised and
// activated, showing the next colour; the other's pixels are ready before,
// as the plot window's are but for the plot's own tiles: each window paints
// the colour of its next turn while it is covered, a moment after it goes
// behind.
class SwitchWindow : public QWidget
{
public:
    SwitchWindow(int &next, int colour, bool button)
        : m_next(next)
        , m_index(colour)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(QStringLiteral("Bare switch"));
        if (button) {
            // Where the bench presses (a third of the way across and down),
            // the size of the parameter window's AVANTI.
            m_button = new QPushButton(QStringLiteral("AVANTI"), this);
            m_button->resize(129, 49);
            connect(m_button, &QPushButton::clicked, this, [this] { bringOther(); });
        }
        m_prepare.setSingleShot(true);
        m_prepare.setInterval(50);
        connect(&m_prepare, &QTimer::timeout, this, [this] {
            m_index = (m_next + 1) % 3;
            update();
        });
    }
    SwitchWindow *other = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (m_button)
            m_button->move(width() / 3 - m_button->width() / 2, height() / 3 - m_button->height() / 2);
    }
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor::fromRgb(kColours[m_index]));
    }
    void mousePressEvent(QMouseEvent *) override { bringOther(); }

private:
    void bringOther()
    {
        m_next = (m_next + 1) % 3;
        other->raise();
        other->activateWindow();
        m_prepare.start();
    }

    int &m_next;
    int m_index;
    QPushButton *m_button = nullptr;
    QTimer m_prepare;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "click") == 0 && std::strcmp(argv[2], "switch") == 0) {
        // The front window shows the first colour, the one behind the next.
        int next = 0;
        const bool button = argc >= 4 && std::strcmp(argv[3], "button") == 0;
        SwitchWindow back(next, 1, button), front(next, 0, button);
        back.other = &front;
        front.other = &back;
        back.showMaximized();
        front.showMaximized();
        return QApplication::exec();
    }
    if (argc >= 3 && std::strcmp(argv[1], "click") == 0) {
        ClickWindow window(std::strcmp(argv[2], "full") == 0);
        window.showMaximized();
        return QApplication::exec();
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(778, 571);
    if (argc >= 3 && std::strcmp(argv[2], "text") == 0) {
        auto *label = new QLabel(QStringLiteral("Cono in assonometria: una riga di testo"), &window);
        label->move(20, 20);
    }
    window.show();
    return QApplication::exec();
}
