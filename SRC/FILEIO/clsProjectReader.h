// The project line language as a whole: the dispatcher that offers each command line to the
// sixteen receivers in their fixed order, the file reader and the writer that asks the same
// owners for their sections in the same order.
#pragma once
#include <wx/string.h>

#include <istream>

#include "CORE/clsClassProvider.h"

class ProjectReader_cls : public ClassProvider_cls {
public:
    // Offers (stream, tag, rest) to every receiver in order; each takes only its own tag and
    // may read the further lines of a block from the stream.
    void ReadStrCommand(std::wistream& stream, wxString tag, wxString rest);
};
