// The project line language as a whole: the dispatcher that offers each command line to the
// sixteen receivers in their fixed order, the file reader and the writer that asks the same
// owners for their sections in the same order.
#pragma once
#include <wx/string.h>

#include <functional>
#include <istream>

#include "CORE/clsClassProvider.h"
#include "CORE/clsModelHooks.h"
#include "CORE/clsParser.h"
#include "CORE/clsProjectCommand.h"
#include "CORE/clsTextCaps.h"

class ConfListContainer_cls;

class ProjectReader_cls final : public ClassProvider_cls,
                          public Parser_cls,
                          public UpperReceiver_cls,
                          public ProjectCommand_cls {
public:
    // Receivers that live above the model (the main controller, the colour, output and shadow
    // settings) are reached through the model's hooks (UpperReceiver_cls::GetUpperReceiver);
    // each gives the registry's object as its settings list, or null. The window layout comes
    // first and is read and written through the hooks as well (unset: layout lines are ignored
    // and nothing is written for them).

    // One more receiver, offered every line before the fixed ones; it returns true when the
    // line was its own. For receivers that stand in for owners not built here (tests).
    using ExtraReceiver = bool (*)(std::wistream& stream, const wxString& tag, const wxString& rest);
    static void SetExtraReceiver(ExtraReceiver receiver);

    // Offers (stream, tag, rest) to every receiver in order; each takes only its own tag and
    // may read the further lines of a block from the stream.
    void ReadStrCommand(std::wistream& stream, wxString tag, wxString rest) override;

    // The whole file as a new zero-terminated array (new[], owned by the caller), gzip
    // decompressed when the name ends in "gz"; null when it cannot be read or its text is
    // larger than msMaxProjectBytes (far beyond any real project), with a message. why, when
    // given, receives the reason (the system's, for a read that failed).
    unsigned char* GetPBuffer(wxString path, wxString* why = nullptr);
    // Whether a text read by GetPBuffer holds at least one line of the "A::B" form that every
    // project block and command line has (comments do not count); why, when given, receives
    // what the text holds instead (the first line that is not a comment).
    static bool HasProjectLine(const unsigned char* text, wxString* why = nullptr);
    static const long long msMaxProjectBytes = 128LL << 20;
    // The longest line any setting can use (TextCaps_cls).
    static constexpr size_t msnMaxLineBytes = TextCaps_cls::mscnLineBytes;
    // The first line of the zero-terminated text longer than that, and its number (from 1);
    // null when there is none.
    static const unsigned char* FindOverlongLine(const unsigned char* text, size_t& number);

    // Executes a zero-terminated project text line by line and frees it (new[] array).
    // Returns 1; 0 when there is no text, it is not valid in the locale's encoding or one of
    // its lines is longer than msnMaxLineBytes, in which case nothing is executed.
    int ReadProject(unsigned char* text, bool flag);
    // As above; beforeRead runs once the text is known to be readable, before its first line
    // (the caller clears what a project replaces only then, so a bad file loses nothing). why,
    // when given, receives the reason of a refusal.
    int ReadProject(unsigned char* text, bool flag, const std::function<void()>& beforeRead, wxString* why = nullptr);
    // ReadProject without its memory guard.
    int ReadProjectText(unsigned char* text, const std::function<void()>& beforeRead = nullptr, wxString* why = nullptr);

    // Writes the project text; 1 on success, 0 on any failure, which leaves an existing
    // file untouched (why, when given, receives the reason).
    int SaveProject(wxString path, int flag, wxString* why = nullptr);

    // The sixteen sections in writing order.
    wxString GetStrProject();

    // Replaces the file with the text in the file-name encoding as a whole (SaveFile_cls):
    // a failed or killed save leaves the old file and nothing beside it. why, when given,
    // receives the reason of a failure.
    static int WriteStrToFile(wxString path, const wxString& text, wxString* why = nullptr);
};
