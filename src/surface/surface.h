#pragma once

#include <QRgb>

#include <cstddef>
#include <optional>

// The drawing surface the calibration and plot windows draw on.
//
// Naming: the operations the windows draw with keep the names the program
// was designed with, capitalised (UserWidth, UserHeight, PenWidth,
// PlotPoint, DrawLine, Clear, PaletteColour, Persistent), and a value that
// is set as well as read is set through "set" and its name (setUserWidth,
// setPenWidth). Everything else follows Qt's naming, in lower camel case
// (selectUnit, unit, foreground).
namespace surface {

// The 16-colour palette. An index outside 0..15 has no colour.
std::optional<QRgb> PaletteColour(int index);

inline constexpr QRgb kBlack = 0xff000000;

// The unit a window selects before it sets its scale. Either leaves the
// origin at the top-left corner; the user width and height that follow fix
// the scale entirely.
enum class ScaleUnit { User, Centimetre };

// A dot's place in user units, one of a run of dots.
struct DotAt
{
    float x = 0.0f;
    float y = 0.0f;
};

// A window's client area as the calibration and plot windows draw on it:
// a user coordinate scale, a pen width, dots, lines and clearing.
//
// The client area spans UserWidth units across and UserHeight units down,
// origin at the top-left corner, y downward. Drawing outside is clipped.
class Surface
{
public:
    // A persistent surface keeps its drawing when the window is covered and
    // uncovered; one that is not shows only the background there.
    explicit Surface(bool persistent)
        : m_persistent(persistent)
    {
    }
    virtual ~Surface();

    void selectUnit(ScaleUnit unit) { m_unit = unit; }
    ScaleUnit unit() const { return m_unit; }

    // Setting one leaves the other as it was; reading gives back the value
    // last set.
    void setUserWidth(float width) { m_userWidth = width; }
    void setUserHeight(float height) { m_userHeight = height; }
    float UserWidth() const { return m_userWidth; }
    float UserHeight() const { return m_userHeight; }

    // Whole pixels, at least 1; holds for every later dot and line.
    void setPenWidth(int width) { m_penWidth = width < 1 ? 1 : width; }
    int PenWidth() const { return m_penWidth; }

    // A filled dot PenWidth pixels across centred on (x, y): in the given
    // colour, or without one in the window's foreground colour.
    virtual void PlotPoint(float x, float y) = 0;
    virtual void PlotPoint(float x, float y, QRgb colour) = 0;

    // A run of dots in order, each as PlotPoint draws it: PenWidth pixels
    // across, in the given colour or, without one, in the foreground
    // colour. The run is drawn as if each dot were plotted on its own; a
    // surface may draw it all at once.
    virtual void PlotPoints(const DotAt *dots, std::size_t count, std::optional<QRgb> colour);

    // A solid line PenWidth pixels wide.
    virtual void DrawLine(float x1, float y1, float x2, float y2, QRgb colour) = 0;

    // Erases all drawing to the background colour; scale and pen width stay.
    virtual void Clear() = 0;

    // Whether drawing survives the window being covered and uncovered; fixed
    // for the surface's life.
    bool Persistent() const { return m_persistent; }

private:
    bool m_persistent;
    ScaleUnit m_unit = ScaleUnit::User;
    float m_userWidth = 1.0f;
    float m_userHeight = 1.0f;
    int m_penWidth = 1;
};

} // namespace surface
