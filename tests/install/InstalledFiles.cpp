#include "tests/install/InstalledFiles.h"

namespace kit::test {

namespace fs = std::filesystem;

const std::vector<std::string>& expectedInstalledFiles() {
    static const std::vector<std::string> files = {
        "bin/lumivex",
        "bin/saver-host",
        "bin/closing-probe",
        "lib/polygon-kit/libdrawing.so",
        "lib/polygon-kit/libappkit_gtk.so",
        "lib/polygon-kit/savers/quenridge.saver/saver.info",
        "lib/polygon-kit/savers/quenridge.saver/quenridge.so",
        "lib/polygon-kit/savers/mirvane.saver/saver.info",
        "lib/polygon-kit/savers/mirvane.saver/mirvane.so",
        "libexec/xscreensaver/quenridge",
        "libexec/xscreensaver/mirvane",
        "share/xscreensaver/config/quenridge.xml",
        "share/xscreensaver/config/mirvane.xml",
        "share/applications/org.polygonkit.Lumivex.desktop",
        "share/icons/hicolor/scalable/apps/org.polygonkit.Lumivex.svg",
        "share/mime/packages/org.polygonkit.Lumivex.xml",
        "share/metainfo/org.polygonkit.Lumivex.metainfo.xml",
        "share/man/man1/lumivex.1.gz",
        "share/man/man1/saver-host.1.gz",
        "share/man/man1/closing-probe.1.gz",
        "share/man/man6/quenridge.6.gz",
        "share/man/man6/mirvane.6.gz",
        "share/doc/polygon-kit/copyright",
    };
    return files;
}

bool isTestCode(const std::string& file) {
    for (const fs::path& part : fs::path(file)) {
        if (part.extension() == ".saver" && part != "quenridge.saver" && part != "mirvane.saver") {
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
