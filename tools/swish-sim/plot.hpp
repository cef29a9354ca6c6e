#pragma once
// Figures drawn by gnuplot, run as a program of its own: the data and the script are written
// beside the PNG, so a figure can be redrawn or read without this tool.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace swish::sim {

struct Series {
    enum class Style { Line, Dashed, Points, Spans };
    std::string name; // the legend's text; empty keeps the series out of the legend
    Style style = Style::Line;
    unsigned rgb = 0x000000;
    std::vector<float> x, y;
    std::vector<float> xEnd; // Spans: each point is a bar from x to xEnd at height y
};

struct Panel {
    std::string title, xLabel, yLabel;
    float xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    std::vector<std::pair<float, std::string>> yTicks; // named ticks instead of numbers
    std::vector<std::pair<float, std::string>> xTicks; // the same below the x axis, slanted
    bool legend = true;
    std::string legendAt = "top left"; // gnuplot's key position: "bottom right", "top left" ...
    bool lineMarks = false;            // lines carry a mark at each point
    bool wholeX = false;               // a tick at each whole number of x (leagues)
    std::vector<Series> series;
};

struct Figure {
    std::string title;
    int columns = 1; // panels laid out in rows of this many
    int width = 1000, height = 600;
    std::vector<Panel> panels;
};

enum class PlotResult { Written, NoPlotter, Failed };

// Writes `png` with the figure, and next to it the same name with .dat (the data) and .gp (the
// gnuplot script). The plotter is `gnuplot` on the PATH, or $SWISH_GNUPLOT.
PlotResult writeFigure(const Figure& figure, const std::filesystem::path& png);

// Tells on stdout where the figure went, or on stderr why it did not.
void reportFigure(PlotResult result, const std::filesystem::path& png);

// `text` as a gnuplot string in single quotes (a quote inside is doubled).
std::string gnuplotQuoted(const std::string& text);

} // namespace swish::sim
