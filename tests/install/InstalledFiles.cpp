#include "tests/install/InstalledFiles.h"

#include <algorithm>

#include "tests/install/ShippedSavers.h"

namespace kit::test {

namespace fs = std::filesystem;

const std::vector<std::string>& expectedInstalledFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> all = {
            "bin/lumivex",
            "bin/saver-host",
            "bin/closing-probe",
            "lib/polygon-kit/libpolygon-kit.so",
            "lib/polygon-kit/libappkit_gtk.so",
            "share/applications/org.polygonkit.Lumivex.desktop",
            "share/icons/hicolor/scalable/apps/org.polygonkit.Lumivex.svg",
            "share/mime/packages/org.polygonkit.Lumivex.xml",
            "share/metainfo/org.polygonkit.Lumivex.metainfo.xml",
            "share/man/man1/lumivex.1.gz",
            "share/man/man1/saver-host.1.gz",
            "share/man/man1/closing-probe.1.gz",
            "share/polygon-kit/closing-probe/render.js",
            "share/polygon-kit/closing-probe/package.json",
            "share/polygon-kit/closing-probe/package-lock.json",
            "share/polygon-kit/closing-probe/BatikRender.java",
            "share/doc/polygon-kit/copyright",
            "share/doc/polygon-kit/changelog.gz",
            "share/lintian/overrides/polygon-kit",
        };
        for (const std::string& saver : shippedSavers) {
            all.insert(all.end(), {
                                      "lib/polygon-kit/savers/" + saver + ".saver/saver.info",
                                      "lib/polygon-kit/savers/" + saver + ".saver/" + saver + ".so",
                                      "libexec/xscreensaver/" + saver,
                                      "share/xscreensaver/config/" + saver + ".xml",
                                      "share/applications/screensavers/" + saver + ".desktop",
                                      "share/man/man6/" + saver + ".6.gz",
                                  });
        }
        return all;
    }();
    return files;
}

bool isTestCode(const std::string& file) {
    for (const fs::path& part : fs::path(file)) {
        if (part.extension() != ".saver") continue;
        const std::string saver = part.stem().string();
        if (std::find(shippedSavers.begin(), shippedSavers.end(), saver) == shippedSavers.end()) {
            return true;
        }
    }
    return file.find("test") != std::string::npos;
}

std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
    }
    return files;
}

}  // namespace kit::test
