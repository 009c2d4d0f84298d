/*
 * Formats a date in ICU's long date style, without a time, for the named locale or the default
 * one, and returns the text as UTF-8.
 */
#include "Platform/core/Text/DateStyleFormatter.h"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace zn {

std::string longDateText(Date date, const std::string& localeName) {
    const icu::Locale locale = localeName.empty() ? icu::Locale::getDefault() : icu::Locale(localeName.c_str());
    // createDateInstance hands back an owned formatter or null; null gives the empty text the
    // header promises.
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kLong, locale));
    if (!format)
        return {};
    // UDate is a count of milliseconds, so the duration is cast to milliseconds before it is
    // passed on.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    icu::UnicodeString text;
    format->format(static_cast<UDate>(milliseconds), text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

} // namespace zn
