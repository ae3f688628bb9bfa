#pragma once

#include <cstddef>
#include <iterator>
#include <memory>

#include "drawing/NSGeometry.h"
#include "platform/screensaver/ScreenSaverView.h"

namespace kit {

/// What a saver module offers the host: the layout of the table below and the meaning of its
/// entries. A host loads a module only when the module was built against the same version,
/// so a change to SaverClass or to the exported functions must raise it.
inline constexpr int saverInterfaceVersion = 1;

/// One view class that a module offers, by the name a bundle description gives it.
struct SaverClass {
    /// The class name, as the description's principal-class entry spells it.
    const char* name;
    /// Creates and initialises a view of the class; nullptr when its initialiser refuses.
    std::unique_ptr<ScreenSaverView> (*make)(NSRect frame, bool isPreview);

    /// The entry for View under the given name.
    template <class View>
    static constexpr SaverClass of(const char* name) {
        return {name, [](NSRect frame, bool isPreview) -> std::unique_ptr<ScreenSaverView> {
                    return NSView::make<View>(frame, isPreview);
                }};
    }
};

/// The names of the functions that a module exports for the host to look up.
inline constexpr const char* saverInterfaceVersionSymbol = "kit_saver_interface_version";
inline constexpr const char* saverClassesSymbol = "kit_saver_classes";

/// The signatures of those functions.
using SaverInterfaceVersionFunction = int (*)();
using SaverClassesFunction = const SaverClass* (*)(std::size_t* count);

}  // namespace kit

/// One entry of KIT_SAVER_MODULE: the class named as it is spelled in C++.
#define KIT_SAVER_CLASS(View) kit::SaverClass::of<View>(#View)

/// Makes the file that holds it the registration of a saver module: it exports the interface
/// version and the table of the classes listed, each given by KIT_SAVER_CLASS. Use it once,
/// in the one source file of the module's library.
#define KIT_SAVER_MODULE(...)                                                                   \
    extern "C" __attribute__((visibility("default"))) int kit_saver_interface_version() {       \
        return kit::saverInterfaceVersion;                                                      \
    }                                                                                           \
    extern "C" __attribute__((visibility("default"))) const kit::SaverClass* kit_saver_classes( \
        std::size_t* count) {                                                                   \
        static constexpr kit::SaverClass classes[] = {__VA_ARGS__};                             \
        *count = std::size(classes);                                                            \
        return classes;                                                                         \
    }
