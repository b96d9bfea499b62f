#pragma once

#include "docs/picturepainter.h"

#include <QFrame>

namespace docs {

// The fixed documents the program shows.
enum class Document {
    None,
    Introduction, // the start window's introductory document
    HelpNote,     // the parameter window's help note
};

// The document laid out with the program's typefaces; laid out once, on
// first use. Document::None gives an empty picture.
const Picture &documentPicture(Document document);

// A window area that shows a fixed document as a picture at its natural
// size from its top-left corner, cut off at its edges. It takes the keyboard
// focus in its turn but does nothing with clicks or keys.
//
// Natural size means at the logical resolution the window around it is laid
// out at, so that the picture scales with the screen exactly as the window's
// own layout does.
class DocumentPanel : public QFrame
{
    Q_OBJECT
public:
    explicit DocumentPanel(double layoutDpi, QWidget *parent = nullptr);

    void setDocument(Document document);
    Document document() const { return m_document; }

    // Where the picture's top-left corner lies, and the area it shows.
    QRect pictureArea() const { return contentsRect(); }
    // The picture's scale: the layout's logical resolution over 25.4.
    double pixelsPerMm() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    double m_layoutDpi;
    Document m_document = Document::None;
    PreparedPicture m_prepared;
};

} // namespace docs
