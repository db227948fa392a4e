#pragma once
// The document of the single-document application: the home screen keeps its
// state in the view, the shared pictures and the INI files, so it is empty.

namespace lumora {

class CLumoraDoc {
public:
    bool OnNewDocument() { return true; }
};

}  // namespace lumora
