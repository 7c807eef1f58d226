/*
 * Converts between QString and UTF-8 std::string, decodes charset bytes through the base code-page
 * helpers, and matches file names case-insensitively against "*" and "?" wildcards.
 */
#include "forms/text.h"

#include "base/numbers/code_page.h"

namespace kalvano::forms {

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

int codePageForCharset(int16_t charset) { return CodePageForCharset(charset); }

QString textFromCharsetBytes(std::string_view bytes, int16_t charset) {
    return toQString(DecodeCodePage(bytes, CodePageForCharset(charset)));
}

namespace {

// Characters count as equal if they are identical or equal after case folding.
bool sameLetter(QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); }

bool matchFrom(const QString& pattern, qsizetype p, const QString& name, qsizetype n) {
    // Iterative match with one backtrack point for the last "*", linear in practice.
    qsizetype starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || (pattern[p] != u'*' && sameLetter(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

}  // namespace

bool wildcardMatch(const QString& pattern, const QString& name) { return matchFrom(pattern, 0, name, 0); }

}  // namespace kalvano::forms
