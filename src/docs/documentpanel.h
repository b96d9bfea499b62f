#pragma once

#include <QFrame>

namespace docs {

// The fixed documents the program shows.
enum class Document {
    None,
    Introduction, // the start window's introductory document
    HelpNote,     // the parameter window's help note
};

// A window area that shows a fixed document as a picture at its natural
// size from its top-left corner, cut off at its edges. It takes the keyboard
// focus in its turn but does nothing with clicks or keys.
class DocumentPanel : public QFrame
{
    Q_OBJECT
public:
    explicit DocumentPanel(QWidget *parent = nullptr);

    void setDocument(Document document);
    Document document() const { return m_document; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Document m_document = Document::None;
};

} // namespace docs
