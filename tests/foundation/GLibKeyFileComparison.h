#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit::test {

/// The first thing that KeyFile says of the text otherwise than GLib's GKeyFile, with the
/// kit's rules around it (the size limit, the byte-order mark, NUL bytes, a key given twice,
/// lines named in errors), or nothing when they agree: the verdict and its message, then the
/// groups, their keys, and each key's string, list and locale string under several language
/// settings. Both views are written out in full, so the difference shows in context.
std::optional<std::string> keyFileDifference(std::string_view text);

/// The language settings that keyFileDifference reads locale strings under: LANGUAGE,
/// LC_ALL, LC_MESSAGES and LANG, each null when unset.
struct LanguageSetting {
    const char* language;
    const char* all;
    const char* messages;
    const char* lang;
};
extern const LanguageSetting languageSettings[7];

/// Sets the four variables as the setting says while it lives, and puts them back after.
class ScopedLanguageSetting {
  public:
    explicit ScopedLanguageSetting(const LanguageSetting& setting);
    ~ScopedLanguageSetting();
    ScopedLanguageSetting(const ScopedLanguageSetting&) = delete;
    ScopedLanguageSetting& operator=(const ScopedLanguageSetting&) = delete;

  private:
    std::optional<std::string> previous_[4];
};

}  // namespace kit::test
