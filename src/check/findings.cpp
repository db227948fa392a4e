/*
 * Renders findings for people and for programs, and derives the process exit status from them.
 * Both renderers take the findings in the order given and share the severity names, but escape
 * differently: JSON text follows JSON string rules, while the text form keeps each finding on one
 * line.
 */
#include "check/findings.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iterator>

#include "framework/codepage.h"

namespace lumora {

namespace {

const char* SeverityName(Severity s)
{
    return s == Severity::Error ? "error" : "warning";
}

std::string JsonString(const std::wstring& text)
{
    std::string out = "\"";
    // Escaping runs over UTF-8 bytes. Bytes of a multi-byte character are 0x80 or above, so they
    // match no case and pass through whole.
    for (const char c : ToUtf8(text)) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string JsonStringOrNull(const std::wstring& text)
{
    return text.empty() ? "null" : JsonString(text);
}

// Names and values come from the installation: a line end, a NUL or another
// control character in them must neither end the finding's line nor forge one.
std::string Escaped(const std::wstring& text)
{
    std::wstring out;
    for (const wchar_t c : text) {
        // Covers the C0 controls, DEL, the C1 controls and the Unicode line and paragraph
        // separators, which some viewers treat as line ends.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029) {
            wchar_t escaped[8];
            std::swprintf(escaped, std::size(escaped), c < 0x100 ? L"\\x%02X" : L"\\u%04X", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return ToUtf8(out);
}

}  // namespace

std::string FormatFinding(const Finding& f)
{
    std::string out = SeverityName(f.severity);
    out += ' ';
    out += Escaped(f.file);
    if (f.line > 0)
        out += ':' + std::to_string(f.line);
    out += ": ";
    if (!f.section.empty())
        out += "[" + Escaped(f.section) + "] ";
    if (!f.key.empty())
        out += Escaped(f.key) + ": ";
    return out + Escaped(f.message);
}

std::string FormatFindingsJson(const std::vector<Finding>& findings)
{
    std::string out = "[";
    for (size_t k = 0; k < findings.size(); ++k) {
        const Finding& f = findings[k];
        // The comma goes before each object but the first, so no trailing comma can arise.
        out += k ? ",\n  " : "\n  ";
        out += "{\"severity\": \"" + std::string(SeverityName(f.severity)) + "\"";
        out += ", \"file\": " + JsonString(f.file);
        out += ", \"line\": " + (f.line > 0 ? std::to_string(f.line) : std::string("null"));
        out += ", \"section\": " + JsonStringOrNull(f.section);
        out += ", \"key\": " + JsonStringOrNull(f.key);
        out += ", \"message\": " + JsonString(f.message) + "}";
    }
    return out + (findings.empty() ? "]" : "\n]");
}

int ExitStatusFor(const std::vector<Finding>& findings)
{
    // Warnings alone, or no findings, give 0.
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.severity == Severity::Error; })
               ? 1
               : 0;
}

}  // namespace lumora
