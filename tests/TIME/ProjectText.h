// Runs project text through the project reader, as a project file or an undo step would.
#pragma once
#include <cstring>
#include <string>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"

inline void ReadProjectText(const std::string& text)
{
    char* buf = new char[text.size() + 1];  // the reader frees it
    memcpy(buf, text.c_str(), text.size() + 1);
    ClassProvider_cls::GetPCProjectReader()->ReadProject((unsigned char*)buf, false);
}
