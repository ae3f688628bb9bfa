/*
 * Builds the report as one string of HTML: htmlOf writes the head and appends the sections in
 * reading order, each made by a function that returns its own piece. Pictures are embedded as
 * base64 data, so the page shows them without other files, while a case's exported files are only
 * linked. Sections refer to one another through anchors made from renderer names and case ids, so
 * the code that sets an anchor and the code that links to it must build it alike. The report's
 * results, summaries and shown cases run parallel, one entry per renderer.
 */
#include "tools/closing-probe/HtmlReport.h"

#include <algorithm>
#include <cstdio>

#include "drawing/ShortestDecimal.h"
#include "tools/closing-probe/Base64.h"
#include "tools/closing-probe/CaseExport.h"
#include "tools/closing-probe/CaseText.h"
#include "tools/closing-probe/ExactTable.h"
#include "tools/closing-probe/ProbeRenderer.h"

namespace kit::probe {

namespace {

// Placed in the page's style element as it stands. The class names panel, note and section are
// written into the markup by the functions of this report, the exact table's among them, so a
// class has to be renamed in both places.
constexpr const char* style = R"(
body { font: 15px/1.45 sans-serif; margin: 2em auto; max-width: 75em; padding: 0 1em; color: #222; }
table { border-collapse: collapse; margin: 0.6em 0 1.2em; }
th, td { border: 1px solid #bbb; padding: 0.2em 0.6em; text-align: right; }
th:first-child, td:first-child { text-align: left; }
th { background: #eee; }
tr.section td { background: #f7f7f7; font-weight: bold; }
.panel { border: 1px solid #bbb; margin: 1em 0; padding: 0.6em; }
.panel figure { display: inline-block; margin: 0.3em; vertical-align: top; text-align: center; }
.panel img { display: block; background: #000; }
.note { color: #555; }
code { background: #f3f3f3; padding: 0 0.2em; }
)";

// A share of a kind of placement; none where there is no placement of that kind.
std::string percent(long count, const Figures& figures) {
    // The dash keeps "nothing was tried" apart from "nothing differed", which reads 0.0 %.
    if (figures.placements == 0) return "–";
    char text[48];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * figures.shareOf(count));
    return text;
}

// Seven cells in the order of figureHeadings. A column added, dropped or moved here needs the same
// there, or the figures stand under the wrong headings. The two shares are taken of the placements
// in `f` itself, so each row is measured against its own group.
std::string cells(const Figures& f) {
    return "<td>" + std::to_string(f.placements) + "</td><td>" + percent(f.differing, f) +
           "</td><td>" + percent(f.visiblyDiffering, f) + "</td><td>" +
           std::to_string(f.farDiffering) + "</td><td>" + std::to_string(f.farOneSided) +
           "</td><td>" + std::to_string(f.worstPixels) + "</td><td>" +
           std::to_string(f.worstChange) + "</td>";
}

// Headings for the seven cells that cells() writes; the table puts one more before them, for the
// name of the group.
const char* figureHeadings =
    "<th>placements</th><th>differ</th><th>visibly differ</th><th>differ far from the "
    "corner</th><th>there, visible ink in one picture only</th><th>worst pixels</th><th>worst "
    "change</th>";

// `png` holds the file's raw bytes, which base64 turns into characters that need no escaping. The
// caption is escaped because it also stands in the alt attribute, where a bare double quote would
// end the value.
std::string image(const std::string& png, const std::string& caption) {
    return "<figure><img alt=\"" + htmlEscaped(caption) + "\" src=\"data:image/png;base64," +
           base64(png) + "\"><figcaption>" + htmlEscaped(caption) + "</figcaption></figure>";
}

// The renderer's name is part of the anchor because several renderers draw the same case, and an
// id may occur only once in a page. panel() sets it and effectTable() links to it.
std::string panelAnchor(const std::string& renderer, const std::string& id) {
    return htmlEscaped(renderer + "-" + id);
}

// Per renderer and kind of effect, how many cases show it and the worst of them.
std::string effectTable(const Report& report) {
    std::string html =
        "<h2>What the hair does</h2>\n<p class=\"note\">Each differing case is named by its "
        "effect (see <a href=\"#reading\">Reading this report</a>): how many cases of each "
        "renderer show it, and the worst of them.</p>\n<table><tr><th>renderer</th><th>cases"
        "</th>";
    // The headings follow the `effects` array and the cells below follow byEffect, so byEffect
    // must hold one tally per effect in that same order.
    for (const Effect effect : effects) html += std::string("<th>") + nameOf(effect) + "</th>";
    html += "</tr>\n";
    for (std::size_t r = 0; r < report.results.size(); ++r) {
        const RendererResults& results = report.results[r];
        const RendererSummary& s = report.summaries[r];
        html += "<tr><td><a href=\"#" + htmlEscaped(results.renderer) + "\">" +
                htmlEscaped(results.renderer) + "</a></td><td>" + std::to_string(s.all.placements) +
                "</td>";
        for (const EffectTally& tally : s.byEffect) {
            // Without a case there is no worst one, so tally.worst must not be used as an index.
            // The cell is still written, to keep the later ones in their columns.
            if (tally.cases == 0) {
                html += "<td>–</td>";
                continue;
            }
            const CaseResult& worst = results.cases[tally.worst];
            // Linked only if the case is among the summary's worst. The panels themselves are made
            // from report.shown, so both lists must name the same cases for the link to have a
            // target.
            const bool shown =
                std::find(s.worst.begin(), s.worst.end(), tally.worst) != s.worst.end();
            const std::string id = "<code>" + htmlEscaped(worst.id) + "</code>";
            html += "<td>" + std::to_string(tally.cases) + "<br>worst: " +
                    (shown ? "<a href=\"#" + panelAnchor(results.renderer, worst.id) + "\">" + id +
                                 "</a>"
                           : id) +
                    ", " + std::to_string(worst.difference.visible) + " px visibly</td>";
        }
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

// One row per renderer, each linking to its section. Shares are taken of their own kind of
// placement: 5 differing ones among 50 straddling read 10.0 %, however many grid placements there
// are. The last three columns come from the figures of all placements together.
std::string overview(const Report& report) {
    std::string html =
        "<h2>Overview</h2>\n<table><tr><th>renderer</th><th>version</th><th>grid placements</th>"
        "<th>differ</th><th>visibly</th><th>straddling placements</th>"
        "<th>differ</th><th>visibly</th><th>worst pixels</th><th>worst change</th>"
        "<th>differ far from the corner</th></tr>\n";
    for (std::size_t r = 0; r < report.summaries.size(); ++r) {
        const RendererSummary& s = report.summaries[r];
        html +=
            "<tr><td><a href=\"#" + htmlEscaped(s.renderer) + "\">" + htmlEscaped(s.renderer) +
            "</a></td><td>" + htmlEscaped(report.results[r].version) + "</td><td>" +
            std::to_string(s.grid.placements) + "</td><td>" + percent(s.grid.differing, s.grid) +
            "</td><td>" + percent(s.grid.visiblyDiffering, s.grid) + "</td><td>" +
            std::to_string(s.straddle.placements) + "</td><td>" +
            percent(s.straddle.differing, s.straddle) + "</td><td>" +
            percent(s.straddle.visiblyDiffering, s.straddle) + "</td><td>" +
            std::to_string(s.all.worstPixels) + "</td><td>" + std::to_string(s.all.worstChange) +
            "</td><td>" + std::to_string(s.all.farDiffering) + "</td></tr>\n";
    }
    html += "</table>\n";
    for (const MissingRenderer& missing : report.missing) {
        html += "<p class=\"note\">Not probed: <b>" + htmlEscaped(missing.name) + "</b>, " +
                htmlEscaped(missing.reason) + ".</p>\n";
    }
    return html;
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The sign is always printed, so 1.25 reads +1.25. panel() negates the ink removed before passing
// it, so that ink coming and going can be told apart by sign.
std::string signedInk(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f", value);
    return text;
}

// The case's exported files, linked from the report's folder; or how to have them.
std::string exportedLinks(const Report& report, const std::string& id) {
    if (report.exportFolder.empty()) {
        return "<p class=\"note\">Its files: <code>closing-probe --case " + htmlEscaped(id) +
               " --export DIR</code>.</p>\n";
    }
    std::string html = "<p class=\"note\">Its files:";
    // The names are worked out from the id without a look into the folder, so the export must name
    // its files by the same rule. The path keeps the folder as the report gives it; a relative one
    // is resolved by the browser from where the page lies.
    for (const std::string& file : exportedFilesOf(id)) {
        const std::string path = report.exportFolder + "/" + file;
        html += " <a href=\"" + htmlEscaped(path) + "\">" + htmlEscaped(file) + "</a>";
    }
    return html + "</p>\n";
}

// `shown` holds an index into results.cases along with finished pictures, so it must come from the
// entry of report.shown that belongs to `results`; with another renderer's, the figures and the
// pictures would be of different cases.
std::string panel(const Report& report, const RendererResults& results, const ShownCase& shown) {
    const CaseResult& c = results.cases[shown.index];
    const PixelDifference& d = c.difference;
    const PanelPictures& p = shown.pictures;
    std::string html =
        "<div class=\"panel\" id=\"" + panelAnchor(results.renderer, c.id) + "\"><p><b><code>" +
        htmlEscaped(c.id) +
        "</code>: " + htmlEscaped(describeCase(report.sweep->outlines[c.outline], c)) + "</b><br>" +
        std::to_string(d.differing) + " pixels differ, " + std::to_string(d.visible) +
        " visibly; largest change " + std::to_string(d.largestChange) + "/255; " +
        std::to_string(d.farFromCorner) + " differ far from the corner, " +
        std::to_string(d.farOneSided) +
        " of them with visible ink in one picture only; the farthest " + oneDecimal(d.farthest) +
        " px from the corner; ink " + signedInk(d.inkAdded()) + " px and " +
        signedInk(-d.inkRemoved()) + " px. Effect: <b>" + nameOf(c.effect) +
        "</b>. The hair as placed: (" + shortestDecimal(c.hair.x) + ", " +
        shortestDecimal(c.hair.y) + ")" + (c.hairStraddles ? ", its ends rounding apart" : "") +
        (c.hairEndOnTie ? ", an end on a rounding tie" : "") + ".</p>\n" +
        exportedLinks(report, c.id);
    // Spelled out in the first caption only: the panel has one cut size and one zoom, which hold
    // for the cut-outs beside it too.
    const std::string zoomed = std::to_string(p.cutSide) + " px around the corner, ×" +
                               std::to_string(p.zoom) + ", the first vertex ringed";
    html += image(p.withHair, "with the hair, " + zoomed);
    html += image(p.clean, "clean twin");
    html += image(p.difference, "difference");
    // A shrink of 1 is full size and needs no ratio; a shrink of 4 reads 1:4.
    html += image(p.whole, p.shrink > 1 ? "the whole difference, 1:" + std::to_string(p.shrink)
                                        : "the whole difference");
    // Adds nothing for a case not measured. `results` has to be passed on as the reference into
    // report.results that it is, since exactPanelHtml finds the renderer by its address.
    html += exactPanelHtml(report, results, shown.index);
    return html + "</div>\n";
}

std::string rendererSection(const Report& report, std::size_t r) {
    const RendererResults& results = report.results[r];
    const RendererSummary& summary = report.summaries[r];
    const RendererTraits& traits = results.traits;
    // The heading's id is the renderer's escaped name, the target of the links in the effect table
    // and in the overview.
    std::string html =
        "<h2 id=\"" + htmlEscaped(results.renderer) + "\">" + htmlEscaped(results.renderer) +
        "</h2>\n<p class=\"note\">Version " + htmlEscaped(results.version) + "; " +
        (traits.inProcess ? "called in the probe's own process" : "run as a program of its own") +
        (traits.paintsAlpha ? ", anti-aliased. " : ", whole pixels only. ") +
        htmlEscaped(traits.roundingDescription) +
        (traits.rounding ? std::string(" (Found ") + nameOf(traits.roundingFound) + ".)" : "");
    // Still inside the note's paragraph, which is closed only after this sentence; it therefore
    // begins with a space and holds no tags.
    if (results.impossibleStraddles > 0) {
        html += " " + std::to_string(results.impossibleStraddles) +
                " straddling placements could not be made: the hair, once placed in single "
                "precision, was too short or gone.";
    }
    // The conversion to std::string is needed: two character pointers cannot be joined with +.
    html += "</p>\n<table><tr><th>cases</th>" + std::string(figureHeadings) + "</tr>\n";
    html += "<tr class=\"section\"><td>all</td>" + cells(summary.all) + "</tr>\n";
    for (const SummaryRow& row : summary.rows) {
        html += "<tr><td>" + htmlEscaped(row.group) + "</td>" + cells(row.figures) + "</tr>\n";
    }
    html += "</table>\n";
    // An empty list is read as "no case differs", so whoever fills report.shown must give at least
    // one entry to a renderer with a differing case. Returning here also leaves out the heading of
    // the worst cases.
    if (report.shown[r].empty()) return html + "<p>No case differs.</p>\n";
    html += "<h3>Worst cases</h3>\n";
    for (const ShownCase& shown : report.shown[r]) html += panel(report, results, shown);
    return html;
}

// Fixed text with its figures written out by hand, such as the 32/255 of a visible change, the two
// pixels for anti-aliasing and the enlargement of 16 times. They do not follow the code, so a
// change of those rules needs a change here. The heading's id is the target of the link in the
// effect table.
std::string reading() {
    return R"(<h2 id="reading">Reading this report</h2>
<p>Every case is drawn twice by the same renderer, white on black: with the vertex a hair
before the first, as the kit's shapes have it, and as its clean twin without that vertex.
What is compared is the renderer against itself. A placement <i>differs</i> when any pixel
differs on any channel, and <i>visibly</i> when one differs by 32/255 or more. <i>Worst
pixels</i> is the most pixels that differ in one placement, <i>worst change</i> the largest
change of one channel of one pixel. A difference <i>far from the corner</i> lies farther from
the closing corner than the clean twin's stroke reaches there: the miter that the corner's
own angle makes (or half the width where it is bevelled), and two pixels for anti-aliasing. There an edge may move, when the hair changes the direction of the
last side once rounded; where one picture has no ink and the other visible ink, ink has appeared
or gone, as a streak across the inside would (or, without anti-aliasing, as an edge that moves
by a pixel does).</p>
<p>Grid placements move each outline by offsets of 1/N pixel; straddling ones move it so
that the hair crosses a line where the renderer rounds coordinates, which a grid alone
seldom does. In the pictures, red is ink only with the hair, blue ink only without it, grey
ink in both; any difference shows, however slight. The whole difference is shrunk by
keeping the brightest pixel of each block, every difference marked by a dot of 3 x 3 pixels,
and the yellow ring is the corner's neighbourhood. The cut-outs around the corner hold its
neighbourhood, are enlarged 16 times whatever the width, and ring the first vertex in yellow.</p>
<p>Each differing case is named by its <i>effect</i>, from its figures: ink that the hair
adds or takes away far from the corner decides first (half as much again come as gone, or
gone as come, and more than a pixel's worth of it apart from the other picture's ink, not
beside an edge that moved): a <i>spike</i> where the ink that comes
lies farther out than the corner, a <i>streak</i> where it lies on the inside, <i>ink
gone</i> where ink goes; then ink at the corner (half a pixel's worth): an <i>ear</i> where
more comes than goes, a <i>flattened tip</i> where it goes; anything less is an <i>edge
shift</i>, edges that move by a fraction of a pixel.</p>
)";
}

std::string howToReport(const Report& report) {
    std::string html =
        R"(<h2 id="how-to-report">How to report a case to a renderer's maintainers</h2>
<p>A case's id (on its panel and in the CSV file) is all it takes to draw it again:
<code>closing-probe --case ID --renderer NAME</code> draws it with that renderer, prints its
figures and writes its pictures, and its outlines with and without the hair as SVG, PDF and
PostScript, into the folder ID. Send the maintainers the two files of one format and the
command that renders them with their renderer's own tool, the two pictures it makes, and the
probe's panel: every coordinate in the files is the exact decimal of the float the probe
drew, so their renderer reads the very geometry the probe drew.</p>
)";
    // Gathered before anything is added to the page, so that the introduction and the list's tags
    // appear only when there is a tool to list.
    std::string commands;
    for (const RendererResults& results : report.results) {
        const ProbeRenderer* entry = findProbeRenderer(results.renderer);
        // The lookup is by name and may find no entry; the null test must come first. A renderer
        // without a tool of its own gets no line.
        if (!entry || entry->ownTool.empty()) continue;
        commands += "<li><b>" + htmlEscaped(results.renderer) + "</b>: <code>" +
                    htmlEscaped(entry->ownTool) + "</code></li>\n";
    }
    if (!commands.empty()) {
        html +=
            "<p>Each renderer's own tool, FILE being an exported file's name without its extension "
            "(ID-with-hair, ID-clean):</p>\n<ul>\n" +
            commands + "</ul>\n";
    }
    return html;
}

}  // namespace

// Escapes text for use between tags and inside double-quoted attributes. One pass over the source
// writes to a new string, so the ampersands of the replacements are not escaped again. Single
// quotes pass unchanged, so an attribute that holds the result must be double-quoted. UTF-8 text
// stays whole, since none of the four characters occurs inside a multi-byte sequence. Escape a
// value once only: a second call would show the entities as text.
std::string htmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string htmlOf(const Report& report) {
    char timing[96];
    std::snprintf(timing, sizeof timing, "%.1f s on %d threads", report.seconds, report.jobs);
    // The charset is declared because dashes and the multiplication sign stand in the text as
    // plain characters, not as entities. The style is made a std::string since a literal and a
    // character pointer cannot be added.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Closing probe</title>\n<style>" +
        std::string(style) + "</style>\n</head>\n<body>\n<h1>Closing probe</h1>\n" +
        "<p class=\"note\"><code>" + htmlEscaped(report.commandLine) + "</code><br>" +
        htmlEscaped(report.date) + ", " + timing + "<br>" + htmlEscaped(report.machine) + "</p>\n";
    // An empty string when no case was measured; the page then begins with the table of effects.
    html += exactTableHtml(report);
    html += effectTable(report);
    html += overview(report);
    // The index, not the element, is passed, because a section takes its results, summary and
    // shown cases from three lists at the same position.
    for (std::size_t r = 0; r < report.results.size(); ++r) html += rendererSection(report, r);
    html += reading();
    html += howToReport(report);
    return html + "</body>\n</html>\n";
}

}  // namespace kit::probe
