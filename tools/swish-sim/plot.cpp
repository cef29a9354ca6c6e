#include "plot.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace swish::sim {
namespace {

namespace fs = std::filesystem;

// The mask drops bits above the six hex digits and %06x keeps leading zeros, so 0x0000ff becomes
// "#0000ff".
std::string colour(unsigned rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
    return text;
}

// Every non-empty series as one data block (x y [xEnd]); blocks are found by their index.
void writeData(const Figure& figure, const fs::path& file) {
    std::ofstream out(file);
    out.precision(6);
    for (const Panel& panel : figure.panels)
        for (const Series& s : panel.series) {
            // Must match the skip in writePanel: a block written here but not counted there would
            // shift the index of each later series.
            if (s.x.empty()) continue;
            out << "# " << s.name << '\n';
            for (std::size_t i = 0; i < s.x.size(); ++i) {
                out << s.x[i] << ' ' << s.y[i];
                if (s.style == Series::Style::Spans) out << ' ' << s.xEnd[i];
                out << '\n';
            }
            // Two blank lines end a block for gnuplot's index; a single one would only break the
            // line within the block.
            out << "\n\n";
        }
}

std::string styleOf(const Series& s) {
    const std::string lc = " lc rgb '" + colour(s.rgb) + "'";
    switch (s.style) {
    case Series::Style::Line:
        return "using 1:2 with lines lw 2" + lc;
    case Series::Style::Dashed:
        return "using 1:2 with lines lw 2 dt 2" + lc;
    case Series::Style::Points:
        return "using 1:2 with points pt 7 ps 0.5" + lc;
    case Series::Style::Spans:
        return "using 1:2:($3-$1):(0) with vectors nohead lw 9" + lc;
    }
    return {};
}

void writePanel(std::ostream& gp, const Panel& panel, const std::string& data, int& block) {
    gp << "set title " << gnuplotQuoted(panel.title) << "\n"
       << "set xlabel " << gnuplotQuoted(panel.xLabel) << "\n"
       << "set ylabel " << gnuplotQuoted(panel.yLabel) << "\n"
       << "set xrange [" << panel.xMin << ":" << panel.xMax << "]\n"
       << "set yrange [" << panel.yMin << ":" << panel.yMax << "]\n";
    if (panel.yTicks.empty()) {
        gp << "set ytics autofreq\n";
    } else {
        gp << "set ytics (";
        for (std::size_t i = 0; i < panel.yTicks.size(); ++i)
            gp << (i ? ", " : "") << gnuplotQuoted(panel.yTicks[i].second) << " "
               << panel.yTicks[i].first;
        gp << ")\n";
    }
    if (panel.legend)
        gp << "set key " << panel.legendAt << " opaque box\n";
    else
        gp << "unset key\n";
    if (!panel.xTicks.empty()) {
        gp << "set xtics rotate by -30 (";
        for (std::size_t i = 0; i < panel.xTicks.size(); ++i)
            gp << (i ? ", " : "") << gnuplotQuoted(panel.xTicks[i].second) << " "
               << panel.xTicks[i].first;
        gp << ")\n";
    } else {
        gp << "set xtics norotate " << (panel.wholeX ? "1\n" : "autofreq\n");
    }
    std::string plots;
    for (const Series& s : panel.series) {
        if (s.x.empty()) continue;
        if (!plots.empty()) plots += ", \\\n     ";
        std::string style = styleOf(s);
        if (panel.lineMarks && s.style == Series::Style::Line)
            style.replace(style.find("with lines"), 10, "with linespoints pt 7 ps 0.8");
        plots += data + " index " + std::to_string(block++) + " " + style + " " +
                 (s.name.empty() ? std::string("notitle") : "title " + gnuplotQuoted(s.name));
    }
    gp << "plot " << (plots.empty() ? "NaN notitle" : plots) << "\n";
}

void writeScript(const Figure& figure, const fs::path& file, const fs::path& data,
                 const fs::path& png) {
    std::ofstream gp(file);
    gp.precision(6);
    const int columns = figure.columns < 1 ? 1 : figure.columns;
    // Rounds up: 7 panels in 3 columns give (7 + 2) / 3 = 3 rows. The clamp above keeps the
    // divisor at 1 or more.
    const int rows = (int(figure.panels.size()) + columns - 1) / columns;
    gp << "set terminal pngcairo size " << figure.width << "," << figure.height
       << " noenhanced font 'DejaVu Sans,10'\n"
       << "set output " << gnuplotQuoted(png.string()) << "\n"
       << "set grid lc rgb '#dddddd'\n"
       << "set multiplot layout " << rows << "," << columns << " title "
       << gnuplotQuoted(figure.title) << " font ',14'\n";
    int block = 0;
    for (const Panel& panel : figure.panels)
        writePanel(gp, panel, gnuplotQuoted(data.string()), block);
    gp << "unset multiplot\n";
}

// Runs the plotter on `script` without a shell; its own output goes to stderr.
PlotResult runPlotter(const fs::path& script) {
    const char* chosen = std::getenv("SWISH_GNUPLOT");
    const std::string program = chosen && *chosen ? chosen : "gnuplot";
    const std::string scriptPath = script.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(scriptPath.c_str()),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == ENOENT) return PlotResult::NoPlotter;
    if (spawned != 0) return PlotResult::Failed;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return PlotResult::Failed;
    if (!WIFEXITED(status)) return PlotResult::Failed;
    // A missing program can show in two ways: as ENOENT from the spawn call or, when the failure
    // comes only in the child, as exit status 127.
    if (WEXITSTATUS(status) == 127) return PlotResult::NoPlotter;
    return WEXITSTATUS(status) == 0 ? PlotResult::Written : PlotResult::Failed;
}

} // namespace

std::string gnuplotQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\n' || c == '\r') c = ' '; // a string ends at the end of its line
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

PlotResult writeFigure(const Figure& figure, const fs::path& png) {
    std::error_code ec;
    if (png.has_parent_path()) fs::create_directories(png.parent_path(), ec);
    fs::path data = png, script = png;
    data.replace_extension(".dat");
    script.replace_extension(".gp");
    // Both writers close their files on return, so gnuplot does not start on a half-written script
    // or data file.
    writeData(figure, data);
    writeScript(figure, script, data, png);
    fs::remove(png, ec); // a stale picture must not pass for a new one
    const PlotResult result = runPlotter(script);
    // An exit status of 0 alone does not prove a picture. The exists test comes first because
    // file_size throws on a missing file.
    if (result == PlotResult::Written && (!fs::exists(png) || fs::file_size(png) == 0))
        return PlotResult::Failed;
    return result;
}

void reportFigure(PlotResult result, const fs::path& png) {
    switch (result) {
    case PlotResult::Written:
        std::printf("plot: %s\n", png.c_str());
        break;
    case PlotResult::NoPlotter:
        std::fprintf(stderr,
                     "swish-sim: no plot drawn: gnuplot was not found (install gnuplot-nox, as "
                     "scripts/setup.sh does); the tables above are complete, and the data and "
                     "script are in %s\n",
                     png.parent_path().c_str());
        break;
    case PlotResult::Failed:
        std::fprintf(stderr, "swish-sim: gnuplot could not draw %s (its script is beside it)\n",
                     png.c_str());
        break;
    }
    std::fflush(stdout);
}

} // namespace swish::sim
