/*
 * Splits an XML document into a flat run of pieces without building a tree. forEachXmlPiece
 * alternates between the character data up to the next "<" and one piece of markup, which it sorts
 * by its opening characters and measures with skipPast or findOutsideQuotes. Each piece is a view
 * into the document, and one that is never closed runs to the end and stops the walk.
 * xmlElementName then reads a name out of a start-tag piece.
 */
#include "Platform/core/PropertyLists/XmlMarkup.h"

#include <optional>

namespace zn {

namespace {

// The position just past `terminator`, searched from `from`; none when it never comes. With `quoted`, a
// terminator inside double quotes does not count.
std::optional<std::size_t> skipPast(std::string_view text, std::size_t from, std::string_view terminator,
                                    bool quoted = false) {
    bool inQuotes = false;
    for (std::size_t at = from; at < text.size(); ++at) {
        // Quotes toggle only when `quoted` is set; with it, in `<?a b="?>"?>` the "?>" inside the
        // quotes is passed over.
        if (quoted && text[at] == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && text.substr(at).starts_with(terminator))
            return at + terminator.size();
    }
    return std::nullopt;
}

// The first of `characters` from `from` outside double quotes; npos when none comes.
std::size_t findOutsideQuotes(std::string_view text, std::size_t from, std::string_view characters) {
    bool inQuotes = false;
    for (std::size_t at = from; at < text.size(); ++at) {
        if (text[at] == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && characters.find(text[at]) != std::string_view::npos)
            return at;
    }
    return std::string_view::npos;
}

} // namespace

bool forEachXmlPiece(std::string_view document, const std::function<bool(const XmlPiece&)>& visit) {
    using Kind = XmlPiece::Kind;
    std::size_t position = 0;
    while (true) {
        const std::size_t markup = document.find('<', position);
        const std::size_t textEnd = markup == std::string_view::npos ? document.size() : markup;
        // When two pieces of markup touch, there is no text between them and no piece is made.
        if (textEnd > position &&
            !visit({Kind::characterData, document.substr(position, textEnd - position)}))
            return false;
        if (markup == std::string_view::npos)
            return true;
        const std::string_view rest = document.substr(markup);
        XmlPiece piece{Kind::other, {}};
        std::optional<std::size_t> next;
        if (rest.starts_with("<!--")) {
            next = skipPast(document, markup + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            piece.kind = Kind::characterDataSection;
            next = skipPast(document, markup + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            // The search starts at the "?" of "<?", so "<?>" is one whole piece.
            next = skipPast(document, markup + 1, "?>", true);
        } else if (rest.starts_with("<!")) {
            // A declaration ends at its first ">" outside quotes, unless a "[" comes first; then
            // it ends at the "]>" that follows, as in "<!DOCTYPE plist [ ... ]>".
            const std::size_t stop = findOutsideQuotes(document, markup, "[>");
            if (stop != std::string_view::npos)
                next = document[stop] == '[' ? skipPast(document, stop, "]>", true) : stop + 1;
        } else {
            piece.kind = rest.starts_with("</") ? Kind::endTag : Kind::startTag;
            // A tag ends at ">", or just before a stray "<" that then begins the next piece:
            // "<a<b>" gives "<a" and then "<b>".
            const std::size_t stop = findOutsideQuotes(document, markup + 1, "<>");
            if (stop != std::string_view::npos)
                next = document[stop] == '>' ? stop + 1 : stop;
            piece.empty = piece.kind == Kind::startTag && stop != std::string_view::npos &&
                          document[stop] == '>' && document[stop - 1] == '/';
        }
        // Without an end, the piece takes the rest of the document.
        piece.text = document.substr(markup, next.value_or(document.size()) - markup);
        if (!visit(piece))
            return false;
        if (!next)
            return true; // the rest was that one unterminated piece
        position = *next;
    }
}

std::string_view xmlElementName(const XmlPiece& startTag) {
    // Drops the "<"; for "<true/>" this gives "true/".
    const std::string_view name = startTag.text.substr(1);
    return name.substr(0, name.find_first_of(" \r\n\t<>"));
}

} // namespace zn
