// Shared set-up of the fuzz programs: wx base initialised once, assertions abort, logs quiet.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class wxString;
class ParentObj_cls;

namespace hvfuzz {
// Initialises wx base once per process; call at the start of every input.
void Init();
// The input as text: UTF-8 when valid, else Latin-1, so every byte sequence gives a string.
wxString ToWxString(const uint8_t* data, size_t size);
// A scratch file name private to this process, in memory (/dev/shm) when the system has it:
// the file readers are fed through it, and a disk would make every input slow.
std::string ScratchPath(const char* extension);
// Writes the bytes to `plain` as they are and to `gz` gzip-compressed; false when either
// cannot be written. Readers of plain and gzip files are fed the same content through them.
bool WritePlainAndGZ(const std::string& plain, const std::string& gz, const uint8_t* data, size_t size);
// Appends class, name and children of every object below the node, in order: two scenes with
// the same text hold the same tree.
void AppendTree(ParentObj_cls* node, wxString& out);
// Hands the bytes to the project reader as one project text (it frees its own copy).
void ReadProjectText(const char* bytes, size_t size);
void ReadProjectText(const wxString& text);
// Aborts with both texts, and the context when given, when they differ; `what` names the check.
void ExpectSame(const wxString& want, const wxString& got, const char* what, const std::string& context = std::string());
}  // namespace hvfuzz
