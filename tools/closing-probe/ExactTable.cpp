/*
 * Turns the measurements against the exact pictures into text: a table of renderers, a passage for
 * a case's panel, and lines for the terminal. The three share the same small formatters, so a
 * figure reads alike wherever it appears. Entry r of the report's exact list belongs to entry r of
 * its results, and the index kept in a measured case leads into that renderer's cases. Renderers
 * without a measured case are passed over; with none measured at all, the table and the lines are
 * empty strings.
 */
#include "tools/closing-probe/ExactTable.h"

#include <algorithm>
#include <cstdio>

#include "tools/closing-probe/Base64.h"
#include "tools/closing-probe/HtmlReport.h"
#include "tools/closing-probe/Report.h"

namespace kit::probe {

namespace {

// Looks into the entries because the list's size does not tell: measureAgainstExact gives one
// entry per renderer even when no case was chosen.
bool anyMeasured(const Report& report) {
    for (const RendererExact& r : report.exact) {
        if (!r.cases.empty()) return true;
    }
    return false;
}

// Needs at least one case, since it divides by their number; its callers skip renderers without
// cases first. 3 faithful cases of 4 read "75 % (3 of 4)".
std::string share(const RendererExact& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f %% (%ld of %zu)",
                  100.0 * static_cast<double>(r.faithful()) / static_cast<double>(r.cases.size()),
                  r.faithful(), r.cases.size());
    return text;
}

std::string errors(const CoverageError& e) {
    char text[96];
    std::snprintf(text, sizeof text, "mean %.2f, largest %d; at the corner %.2f, %d", e.mean,
                  e.largest, e.nearMean, e.nearLargest);
    return text;
}

// For a case that is not faithful. If its effect is none, the renderer's two pictures are equal,
// yet the error grew with the hair, so the exact pictures must differ there: the renderer left the
// hair out. snprintf cuts what exceeds the buffer, so a very long id shortens the text.
std::string departure(const ExactResult& worst, const std::string& id) {
    const AgainstExact& a = worst.against;
    char text[160];
    std::snprintf(text, sizeof text, "%s in %s: %ld px worse, by up to %d",
                  a.effect == Effect::none ? "the hair left out" : nameOf(a.effect), id.c_str(),
                  a.worse, a.largestExcess);
    return text;
}

// The largest change is rounded here to a whole 255th, so 0.6 reads as 1.
std::string change(const ExactChange& c) {
    char text[96];
    std::snprintf(text, sizeof text, "%ld px, up to %.0f, within %.1f px of the corner", c.pixels,
                  c.largest, c.farthest);
    return text;
}

}  // namespace

std::string exactTableHtml(const Report& report) {
    if (!anyMeasured(report)) return "";
    std::string html =
        "<h2>Who draws the hair right</h2>\n<p class=\"note\">Each case measured against its "
        "exact picture: the stroke rules (width, miter joins within the limit of 10, bevels past "
        "it, butt caps, the non-zero rule, a join at every vertex) worked out in exact "
        "arithmetic, each pixel's covered share. A case is drawn faithfully when the error with "
        "the hair nowhere exceeds the twin's by a visible change (32 of 255). Errors are in "
        "255ths of a pixel's ink.</p>\n<table><tr><th>renderer</th><th>drawn faithfully</th>"
        "<th>worst departure</th><th>its error with the hair</th><th>and for the twin</th>"
        "<th>what the hair should change there</th></tr>\n";
    for (std::size_t r = 0; r < report.exact.size(); ++r) {
        const RendererExact& measured = report.exact[r];
        if (measured.cases.empty()) continue;
        const RendererResults& results = report.results[r];
        html +=
            "<tr><td>" + htmlEscaped(results.renderer) + "</td><td>" + share(measured) + "</td>";
        const ExactResult* worst = measured.worst();
        // No worst case means that every measured case is faithful. The empty cells keep the row
        // at the six columns of the heading.
        if (!worst) {
            html += "<td>none</td><td></td><td></td><td></td></tr>\n";
            continue;
        }
        html += "<td>" + htmlEscaped(departure(*worst, results.cases[worst->index].id)) +
                "</td><td>" + errors(worst->against.withHair) + "</td><td>" +
                errors(worst->against.clean) + "</td><td>" + change(worst->change) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

std::string exactPanelHtml(const Report& report, const RendererResults& results,
                           std::size_t index) {
    // The renderer's position is worked out from the address, so `results` must be the element of
    // report.results itself; a copy would give a meaningless index.
    const auto r = static_cast<std::size_t>(&results - report.results.data());
    if (r >= report.exact.size()) return "";
    for (const ExactResult& c : report.exact[r].cases) {
        // Matched by the stored index and not by position, since cases left out or not chosen
        // leave gaps in the list. A case measured without being shown has no panel pictures and
        // gives no passage.
        if (c.index != index || !c.panel) continue;
        // The caption goes into the attribute and the text unescaped, so it must hold no quotes,
        // angle brackets or ampersands; the two literals below hold none.
        const auto figure = [](const std::string& png, const std::string& caption) {
            return "<figure><img alt=\"" + caption + "\" src=\"data:image/png;base64," +
                   base64(png) + "\"><figcaption>" + caption + "</figcaption></figure>";
        };
        return "<p class=\"note\">Against the exact picture: " +
               std::string(c.against.faithful() ? "drawn faithfully" : "<b>not faithfully</b>") +
               "; with the hair " + errors(c.against.withHair) + ", for the twin " +
               errors(c.against.clean) + "; the hair should change " + change(c.change) +
               ".</p>\n" + figure(c.panel->exactWithHair, "exact, with the hair") +
               figure(
                   c.panel->errorWithHair,
                   "its picture against the exact one (red: ink it adds, blue: ink it leaves out)");
    }
    return "";
}

std::string exactOverview(const Report& report) {
    if (!anyMeasured(report)) return "";
    // Names padded as the summary above pads them, so the figures start in one column.
    std::size_t width = 0;
    for (const RendererResults& results : report.results) {
        width = std::max(width, results.renderer.size());
    }
    for (const MissingRenderer& missing : report.missing) {
        width = std::max(width, missing.name.size());
    }
    std::string text;
    for (std::size_t r = 0; r < report.exact.size(); ++r) {
        const RendererExact& measured = report.exact[r];
        if (measured.cases.empty()) continue;
        const RendererResults& results = report.results[r];
        const ExactResult* worst = measured.worst();
        char line[320];
        // The star takes the width from the arguments: a name of 5 letters in a width of 8 is
        // followed by 3 spaces. The temporary strings behind the c_str() calls live until the
        // statement ends, so snprintf may read them, but no pointer to them may be kept.
        std::snprintf(line, sizeof line, "%-*s against exact: %s faithful; worst: %s\n",
                      static_cast<int>(width), results.renderer.c_str(), share(measured).c_str(),
                      worst ? departure(*worst, results.cases[worst->index].id).c_str() : "none");
        text += line;
    }
    return text;
}

}  // namespace kit::probe
