#include "tools/closing-probe/CaseExport.h"

#include <deque>
#include <filesystem>
#include <set>
#include <span>

#include "platform/foundation/FileReplacement.h"
#include "platform/foundation/TerminalQuote.h"
#include "tools/closing-probe/external/BatchDocuments.h"

namespace kit::probe {

namespace {

constexpr const char* outlines[] = {"with-hair", "clean"};

}  // namespace

std::vector<std::string> exportedFilesOf(const std::string& id) {
    std::vector<std::string> files;
    for (const char* outline : outlines) {
        for (const char* extension : {".svg", ".pdf", ".ps"}) {
            files.push_back(id + "-" + outline + extension);
        }
    }
    return files;
}

Result<void> exportCases(const std::string& folder, const Sweep& sweep,
                         const std::vector<RendererResults>& results) {
    const std::filesystem::path into(folder);
    std::error_code error;
    std::filesystem::create_directories(into, error);
    if (error) return Error{quoteForTerminal(folder) + ": cannot make the folder"};
    const auto write = [&into](const std::string& name, const std::string& bytes) -> Result<void> {
        const std::string path = (into / name).string();
        if (!replaceFileContents(path, bytes)) {
            return Error{quoteForTerminal(path) + ": cannot write"};
        }
        return {};
    };
    std::set<std::string> exported;
    // The placed outlines stay where they are while the pages point at them.
    std::deque<PlacedOutline> placed;
    std::vector<StrokeCase> pages;
    std::string pageList = "page,case_id,outline\n";
    for (const RendererResults& renderer : results) {
        for (const CaseResult& c : renderer.cases) {
            if (!exported.insert(c.id).second) continue;
            const Outline& outline = sweep.outlines[c.outline];
            const StrokeStyle style = probeStyle(c.width, c.join);
            const Frame frame = frameFor(outline, style);
            const PlacedOutline& both = placed.emplace_back(place(outline, c.placement));
            for (const NSBezierPath* path : {&both.hair, &both.clean}) {
                const char* which = outlines[path == &both.clean];
                const StrokeCase& page =
                    pages.emplace_back(StrokeCase{frame.width, frame.height, style, path});
                const std::string name = c.id + "-" + which;
                pageList += std::to_string(pages.size()) + "," + c.id + "," + which + "\n";
                const std::span<const StrokeCase> one(&page, 1);
                for (const auto& [extension, bytes] :
                     {std::pair{".svg", svgOf(page)}, std::pair{".pdf", pdfOf(one)},
                      std::pair{".ps", postScriptOf(one)}}) {
                    if (auto done = write(name + extension, bytes); !done) return done;
                }
            }
        }
    }
    for (const auto& [name, bytes] :
         {std::pair{allCasesPdf, pdfOf(pages)}, std::pair{allCasesPostScript, postScriptOf(pages)},
          std::pair{allCasesPages, pageList}}) {
        if (auto done = write(name, bytes); !done) return done;
    }
    return {};
}

}  // namespace kit::probe
