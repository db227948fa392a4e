#pragma once
// The checker's command line: [--size WIDTHxHEIGHT] [--json] INSTALLATION_DIR.
#include <string>
#include <vector>

namespace lumora {

struct CheckArgs {
    bool ok = false;
    std::string error;  // why the arguments are wrong, when !ok
    bool json = false;
    int width = 0;  // --size; 0 when not given
    int height = 0;
    std::wstring installation;
};

CheckArgs ParseCheckArgs(const std::vector<std::wstring>& args);

constexpr char kCheckUsage[] = "usage: lumora-check [--size WIDTHxHEIGHT] [--json] INSTALLATION_DIR\n";

}  // namespace lumora
