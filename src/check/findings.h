#pragma once
// What the installation checker reports: one finding per problem, as a line
// of text or as JSON for build pipelines.
#include <string>
#include <vector>

namespace lumora {

enum class Severity {
    Error,    // the home screen would stop at start-up
    Warning,  // it starts, but shows or keeps something wrong
};

struct Finding {
    Severity severity = Severity::Error;
    std::wstring file;     // relative to the installation, '/' between names
    int line = 0;          // 1-based; 0 when the finding is about the whole file
    std::wstring section;  // empty when the finding names no section
    std::wstring key;      // empty when it names no key
    std::wstring message;
};

// "error|warning FILE[:LINE]: [SECTION] KEY: message", in UTF-8, no line end;
// control characters in any part are written as \xNN (\uNNNN beyond Latin-1).
std::string FormatFinding(const Finding& f);
// The findings as a JSON array of objects with the members severity, file,
// line, section, key and message (null where a finding has none).
std::string FormatFindingsJson(const std::vector<Finding>& findings);

// 1 when any finding is an error, else 0.
int ExitStatusFor(const std::vector<Finding>& findings);

}  // namespace lumora
