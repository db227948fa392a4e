#include "check/findings.h"

#include <algorithm>
#include <cstdio>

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

}  // namespace

std::string FormatFinding(const Finding& f)
{
    std::string out = SeverityName(f.severity);
    out += ' ';
    out += ToUtf8(f.file);
    if (f.line > 0)
        out += ':' + std::to_string(f.line);
    out += ": ";
    if (!f.section.empty())
        out += "[" + ToUtf8(f.section) + "] ";
    if (!f.key.empty())
        out += ToUtf8(f.key) + ": ";
    return out + ToUtf8(f.message);
}

std::string FormatFindingsJson(const std::vector<Finding>& findings)
{
    std::string out = "[";
    for (size_t k = 0; k < findings.size(); ++k) {
        const Finding& f = findings[k];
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
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.severity == Severity::Error; })
               ? 1
               : 0;
}

}  // namespace lumora
