#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Text is held as std::string of UTF-8 bytes throughout, so a string's UTF8String is the
// string itself.

/// Anything with a textual description: it has description(), or it is text.
template <class T>
concept Describable = requires(const T& object) {
    { object.description() } -> std::convertible_to<std::string>;
};

/// The text that "%@" puts in place of an object.
template <Describable T>
std::string describe(const T& object) {
    return object.description();
}
inline std::string describe(std::string_view text) {
    return std::string(text);
}
/// A missing object is described as "(null)".
inline std::string describe(std::nullopt_t) {
    return "(null)";
}

/// A reference to any describable object, for interfaces that take "an object" whatever its
/// type. It must not outlive the object.
class ObjectRef {
  public:
    template <Describable T>
    ObjectRef(const T& object)  // NOLINT: implicit, as any object may be passed
        : object_(&object),
          describe_([](const void* o) { return describe(*static_cast<const T*>(o)); }) {}
    ObjectRef(const std::string& text)  // NOLINT
        : object_(&text),
          describe_([](const void* o) { return *static_cast<const std::string*>(o); }) {}

    std::string description() const { return describe_(object_); }

  private:
    const void* object_;
    std::string (*describe_)(const void*);
};

/// The format with each "%@" replaced, in order, by the next description and "%%" by "%";
/// every other character is copied. A "%@" with no description left gives "(null)".
std::string formatWithDescriptions(std::string_view format,
                                   std::span<const std::string> descriptions);

/// stringWithFormat: for "%@" conversions, each taking the next argument's description.
template <class... Objects>
std::string stringWithFormat(std::string_view format, const Objects&... objects) {
    const std::string descriptions[] = {describe(objects)..., std::string()};
    return formatWithDescriptions(format, std::span(descriptions, sizeof...(Objects)));
}
