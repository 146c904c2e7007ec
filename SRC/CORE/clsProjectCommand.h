// Where project command lines go to be executed: each line (tag and rest) is offered to the
// receivers of the project, which may read further lines of a block from the stream. The undo
// history replays its steps through it; the project reader above this folder answers it.
#pragma once
#include <wx/string.h>

#include <istream>

class ProjectCommand_cls {
public:
    virtual void ReadStrCommand(std::wistream& stream, wxString tag, wxString rest) = 0;

protected:
    ~ProjectCommand_cls() = default;
};
