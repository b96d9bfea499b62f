#pragma once

#include <optional>
#include <string_view>

// The three figures and their names, in one table: the caption of the
// parameter window's option button, which the legend and the lesson file
// also write, and the word the command line takes.
namespace geometry {

enum class Figure { Ellipse, Hyperbola, Parabola };

struct FigureNames
{
    Figure figure;
    const char *caption; // "Ellisse", as the option button shows it
    const char *word;    // "ellisse", as --figura takes it
};

inline constexpr FigureNames kFigureNames[] = {
    {Figure::Ellipse, "Ellisse", "ellisse"},
    {Figure::Hyperbola, "Iperbole", "iperbole"},
    {Figure::Parabola, "Parabola", "parabola"},
};

constexpr const FigureNames &namesOf(Figure figure)
{
    for (const FigureNames &names : kFigureNames)
        if (names.figure == figure)
            return names;
    return kFigureNames[0];
}

constexpr const char *figureCaption(Figure figure)
{
    return namesOf(figure).caption;
}

constexpr std::optional<Figure> figureOfCaption(std::string_view caption)
{
    for (const FigureNames &names : kFigureNames)
        if (caption == names.caption)
            return names.figure;
    return std::nullopt;
}

constexpr std::optional<Figure> figureOfWord(std::string_view word)
{
    for (const FigureNames &names : kFigureNames)
        if (word == names.word)
            return names.figure;
    return std::nullopt;
}

} // namespace geometry
