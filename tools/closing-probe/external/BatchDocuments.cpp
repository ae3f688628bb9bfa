/*
 * Turns stroke cases into text that outside renderers parse: PDF, PostScript, SVG or a line-based
 * outline stream. The three document formats paint a black background, apply a matrix that flips
 * y, set the stroke's style and stroke the path in white, their coordinates going through
 * exactDecimal. The outline stream carries the floats' bits in hexadecimal instead, and no flip.
 * Each builder assembles its whole result in memory, keeps nothing between calls and dereferences
 * the case's path, which must not be null.
 */
#include "tools/closing-probe/external/BatchDocuments.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kit::probe {

namespace {

using Kind = NSBezierPathElement::Kind;

// The path's operators in PDF's or PostScript's words; points as exact decimals.
std::string pathText(const NSBezierPath& path, const char* move, const char* line,
                     const char* close) {
    // Operands come before their operator in both languages, and a close takes none. Any element
    // that is neither a close nor a move is written as a line to its point.
    std::string text;
    for (const NSBezierPathElement& element : path.elements()) {
        if (element.kind == Kind::closePath) {
            text += close;
        } else {
            text += exactDecimal(element.point.x) + ' ' + exactDecimal(element.point.y) + ' ' +
                    (element.kind == Kind::moveTo ? move : line);
        }
        text += '\n';
    }
    return text;
}

std::string size(int width, int height) {
    return std::to_string(width) + ' ' + std::to_string(height);
}

// PDF and PostScript number the joins and caps alike.
int joinNumber(LineJoin join) {
    // The arguments stand in the order miter, round, bevel, as in svgOf's words, so a bevel join
    // gives 2.
    return choose(join, 0, 1, 2);
}
int capNumber(LineCap cap) {
    // Here the order is butt, round, square.
    return choose(cap, 0, 1, 2);
}

std::string pdfContent(const StrokeCase& stroke) {
    const StrokeStyle& style = stroke.style;
    // The background is filled before the matrix changes, in the page's own coordinates. The
    // matrix then maps y to height - y: on a page 100 high, a point at y 30 lands at 70. PDF keeps
    // separate colours for filling (g) and stroking (G), so the black fill and the white stroke
    // don't disturb each other.
    return "0 g 0 0 " + size(stroke.width, stroke.height) + " re f\n" + "1 0 0 -1 0 " +
           std::to_string(stroke.height) + " cm\n1 G " + exactDecimal(style.width) + " w " +
           std::to_string(joinNumber(style.join)) + " j " + std::to_string(capNumber(style.cap)) +
           " J " + exactDecimal(style.miterLimit) + " M\n" + pathText(*stroke.path, "m", "l", "h") +
           "S\n";
}

std::string hexBits(float value) {
    // Zero padding keeps every value at eight digits: 1.0 gives 3f800000, and 0 gives 00000000.
    char text[16];
    std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(value));
    return text;
}

}  // namespace

std::string exactDecimal(float value) {
    // A float is a whole number of at most 24 bits times a power of two, so its expansion
    // ends at most 24 less its binary exponent places after the point (149 for the least
    // subnormal); glibc prints as many places as asked exactly, and asking for no more keeps
    // it quick.
    int exponent = 0;
    // frexp scales the fraction into [0.5, 1): 2.5 is 0.625 times 2 to the 2nd, so 22 places are
    // printed and then trimmed to "2.5". From 2 to the 23rd up, a float is whole and the clamp
    // gives 0 places.
    std::frexp(value, &exponent);
    const int places = std::clamp(24 - exponent, 0, 149);
    char text[256];
    std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(value));
    std::string decimal = text;
    // Without a decimal point the trailing zeros belong to the number itself: trimming 10000000
    // would leave 1.
    if (places == 0) return decimal;
    // The search stops at the point at the latest, so zero goes from "0.000..." to "0." and then,
    // by the next line, to "0".
    decimal.erase(decimal.find_last_not_of('0') + 1);
    if (decimal.back() == '.') decimal.pop_back();
    return decimal;
}

std::string pdfOf(std::span<const StrokeCase> cases) {
    // Objects: 1 the catalogue, 2 the page tree, then each page and its content stream.
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (const StrokeCase& stroke : cases) {
        // An object's number is its index plus one, so the first case gets page 3 and content 4,
        // the second 5 and 6. The page refers to its content as page + 1, so the two must be
        // pushed together and in this order.
        const std::size_t page = objects.size() + 1;
        kids += std::to_string(page) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
                          size(stroke.width, stroke.height) + "] /Contents " +
                          std::to_string(page + 1) + " 0 R >>");
        const std::string content = pdfContent(stroke);
        // The length counts the content's own final newline, which also puts endstream on a line
        // of its own.
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" +
                          content + "endstream");
    }
    // The page tree's slot was held empty until now, because its list of kids is complete only
    // after the loop; its place must stay second, as the catalogue and the pages refer to it as 2
    // 0 R.
    objects[1] =
        "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(cases.size()) + " >>";
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so that it is the byte where "N 0 obj" begins.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table has one entry more than there are objects, for the free object 0 that heads it.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[24];
        // Readers find an entry by its position, so each must be exactly 20 bytes: ten digits,
        // five digits, the letter, the spaces between and a two-character line end, here a space
        // and a newline.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string postScriptOf(std::span<const StrokeCase> cases) {
    std::string ps =
        "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(cases.size()) + "\n%%EndComments\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Every page sets up its matrix and style afresh. concat multiplies into the current
        // matrix, so it needs the default one at the start of a page: two flips of the same height
        // would cancel out. PostScript has a single colour for fills and strokes, so it turns
        // white only after the background is painted.
        const StrokeCase& stroke = cases[i];
        const StrokeStyle& style = stroke.style;
        const std::string page = size(stroke.width, stroke.height);
        // The page's size first: setpagedevice sets the graphics state back to its defaults.
        ps += "%%Page: " + std::to_string(i + 1) + ' ' + std::to_string(i + 1) +
              "\n<< /PageSize [" + page + "] >> setpagedevice\n0 setgray 0 0 " + page +
              " rectfill\n[1 0 0 -1 0 " + std::to_string(stroke.height) + "] concat\n1 setgray " +
              exactDecimal(style.width) + " setlinewidth " +
              std::to_string(joinNumber(style.join)) + " setlinejoin " +
              std::to_string(capNumber(style.cap)) + " setlinecap " +
              exactDecimal(style.miterLimit) + " setmiterlimit\nnewpath\n" +
              pathText(*stroke.path, "moveto", "lineto", "closepath") + "stroke\nshowpage\n";
    }
    return ps + "%%EOF\n";
}

std::string svgOf(const StrokeCase& stroke) {
    const StrokeStyle& style = stroke.style;
    std::string d;
    for (const NSBezierPathElement& element : stroke.path->elements()) {
        // A space goes between commands but not before the first, giving for example "M1 2 L3 4
        // Z"; unlike in pathText, the letter precedes its numbers.
        if (!d.empty()) d += ' ';
        if (element.kind == Kind::closePath) {
            d += 'Z';
        } else {
            d += (element.kind == Kind::moveTo ? "M" : "L") + exactDecimal(element.point.x) + ' ' +
                 exactDecimal(element.point.y);
        }
    }
    // The viewBox equals the size, so a user unit is a pixel. SVG's y runs down, so here the flip
    // stands the y-up path upright.
    const std::string w = std::to_string(stroke.width), h = std::to_string(stroke.height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n<rect width=\"" + w + "\" height=\"" + h +
           "\" fill=\"#000\"/>\n<path transform=\"matrix(1 0 0 -1 0 " + h + ")\" fill=\"none\" " +
           "stroke=\"#fff\" stroke-width=\"" + exactDecimal(style.width) + "\" stroke-linejoin=\"" +
           choose(style.join, "miter", "round", "bevel") + "\" stroke-linecap=\"" +
           choose(style.cap, "butt", "round", "square") + "\" stroke-miterlimit=\"" +
           exactDecimal(style.miterLimit) + "\"\n d=\"" + d + "\"/>\n</svg>\n";
}

std::string outlineStreamOf(std::span<const StrokeCase> cases) {
    std::string text;
    for (const StrokeCase& stroke : cases) {
        const StrokeStyle& style = stroke.style;
        // A page line opens each case, and nothing closes it: its outline runs to the next page
        // line or the end of the text.
        text += "page " + size(stroke.width, stroke.height) + ' ' + hexBits(style.width) + ' ' +
                choose(style.join, "miter", "round", "bevel") + ' ' + hexBits(style.miterLimit) +
                ' ' + choose(style.cap, "butt", "round", "square") + '\n';
        for (const NSBezierPathElement& element : stroke.path->elements()) {
            if (element.kind == Kind::closePath) {
                text += "z\n";
            } else {
                text += std::string(element.kind == Kind::moveTo ? "m " : "l ") +
                        hexBits(element.point.x) + ' ' + hexBits(element.point.y) + '\n';
            }
        }
    }
    return text;
}

}  // namespace kit::probe
