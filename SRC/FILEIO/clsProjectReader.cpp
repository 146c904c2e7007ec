#include "FILEIO/clsProjectReader.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/utils.h>

#include <atomic>

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "CORE/clsConfListContainer.h"
#include "CORE/clsMisc.h"
#include "CORE/clsModelHooks.h"
#include "CORE/clsNoticeBatch.h"
#include "CORE/clsSaveFile.h"
#include "CORE/clsUseGZ.h"
#include "FILEIO/clsProjectTextBuf.h"
#include "FILTER/clsFilterCtrl.h"
#include "PREFERENCE/clsMousePreference.h"
#include "PREFERENCE/clsPreference.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsTextDataCtrl.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/clsTimeCtrl.h"

static std::atomic<ProjectReader_cls::ExtraReceiver> gsExtraReceiver{nullptr};

ProjectCommand_cls* ClassProvider_cls::GetPCProjectCommand()
{
    return GetPCProjectReader();
}

void ProjectReader_cls::SetExtraReceiver(ExtraReceiver receiver)
{
    gsExtraReceiver.store(receiver);
}

static void ReadUpper(ProjectReader_cls::UpperPlace place, std::wistream& stream, const wxString& tag,
                      const wxString& rest)
{
    if (ConfListContainer_cls* r = ProjectReader_cls::GetUpperReceiver(place)) r->ReadStrLine(stream, tag, rest);
}

static void WriteUpper(ProjectReader_cls::UpperPlace place, wxString& text)
{
    if (ConfListContainer_cls* r = ProjectReader_cls::GetUpperReceiver(place)) r->Serialize(text);
}

void ProjectReader_cls::ReadStrCommand(std::wistream& stream, wxString tag, wxString rest)
{
    if (ExtraReceiver extra = gsExtraReceiver.load()) {
        if (extra(stream, tag, rest)) return;
    }
    // Receivers join here in this order as their classes are built: 1 FrameMain,
    // 2 Main, 3 ColorProvider, 4 FilterCtrl, 5 ImageOutput, 6 Preference, 7 MousePreference,
    // 8 SceneObjCtrl, 9 Shortcut, 10 TextDataCtrl, 11 TextShortcut, 12 TimeCtrl,
    // 13 BlurCtrl, 14 EnsembleCtrl, 15 ShadowMapCtrl, 16 ShadowVolumeCtrl.
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpLayoutRead) hooks->mpLayoutRead(stream, tag, rest);
    ReadUpper(kPlaceMain, stream, tag, rest);
    ReadUpper(kPlaceColorProvider, stream, tag, rest);
    if (GetPCFilterCtrl()) GetPCFilterCtrl()->ReadStrLine(stream, tag, rest);
    ReadUpper(kPlaceImageOutput, stream, tag, rest);
    if (GetPCPreference()) GetPCPreference()->ReadStrLine(stream, tag, rest);
    if (GetPCMousePreference()) GetPCMousePreference()->ReadStrLine(stream, tag, rest);
    if (GetPCSceneObjCtrl()) GetPCSceneObjCtrl()->ReadStrLine(stream, tag, rest);
    if (GetPCShortcut()) GetPCShortcut()->ReadStrLine(stream, tag, rest);
    if (GetPCTextDataCtrl()) GetPCTextDataCtrl()->ReadStrLine(stream, tag, rest);
    if (GetPCTextShortcut()) GetPCTextShortcut()->ReadStrLine(stream, tag, rest);
    if (GetPCTimeCtrl()) GetPCTimeCtrl()->ReadStrLine(stream, tag, rest);
    if (GetPCBlurCtrl()) GetPCBlurCtrl()->ReadStrLine(stream, tag, rest);
    if (GetPCEnsembleCtrl()) GetPCEnsembleCtrl()->ReadStrLine(stream, tag, rest);
    ReadUpper(kPlaceShadowMapCtrl, stream, tag, rest);
    ReadUpper(kPlaceShadowVolumeCtrl, stream, tag, rest);
}

wxString ProjectReader_cls::GetStrProject()
{
    wxString text;
    // Sections in this order as their owners are built: 1 the layout of every main frame,
    // 2 Main, 3 ColorProvider, 4 FilterCtrl, 5 ImageOutput, 6 Preference,
    // 7 MousePreference, 8 SceneObjCtrl, 9 Shortcut, 10 TextDataCtrl, 11 TextShortcut,
    // 12 TimeCtrl, 13 BlurCtrl, 14 EnsembleCtrl, 15 ShadowMapCtrl, 16 ShadowVolumeCtrl.
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpLayoutWrite) hooks->mpLayoutWrite(text);
    WriteUpper(kPlaceMain, text);
    WriteUpper(kPlaceColorProvider, text);
    if (GetPCFilterCtrl()) GetPCFilterCtrl()->Serialize(text);
    WriteUpper(kPlaceImageOutput, text);
    if (GetPCPreference()) GetPCPreference()->Serialize(text);
    if (GetPCMousePreference()) GetPCMousePreference()->Serialize(text);
    if (GetPCSceneObjCtrl()) GetPCSceneObjCtrl()->Serialize(text);
    if (GetPCShortcut()) GetPCShortcut()->Serialize(text);
    if (GetPCTextDataCtrl()) GetPCTextDataCtrl()->Serialize(text);
    if (GetPCTextShortcut()) GetPCTextShortcut()->Serialize(text);
    if (GetPCTimeCtrl()) GetPCTimeCtrl()->Serialize(text);
    if (GetPCBlurCtrl()) GetPCBlurCtrl()->Serialize(text);
    if (GetPCEnsembleCtrl()) GetPCEnsembleCtrl()->Serialize(text);
    WriteUpper(kPlaceShadowMapCtrl, text);
    WriteUpper(kPlaceShadowVolumeCtrl, text);
    return text;
}

// The start of a line as a message shows it: a few characters, cut before a character that
// would not be whole.
static wxString LineHead(const unsigned char* line)
{
    size_t n = strnlen((const char*)line, 40);
    if (const void* nl = std::memchr(line, '\n', n)) n = (size_t)((const unsigned char*)nl - line);
    while (n > 0 && line[n - 1] == '\r') --n;
    while (n > 0 && (line[n] & 0xC0) == 0x80) --n;
    wxString head = Misc_cls::FromUTF8Text((const char*)line, n);
    if (head.empty()) head = wxString((const char*)line, wxConvISO8859_1, n);
    return head;
}

// The reason of the last failed read without the path that UseGZ_cls puts before it.
static wxString ReadReason(const wxString& path)
{
    const wxString error = UseGZ_cls::GetStrLastError();
    wxString rest;
    return error.StartsWith(path + ": ", &rest) ? rest : error;
}

unsigned char* ProjectReader_cls::GetPBuffer(wxString path, wxString* why)
{
    unsigned char* buffer = nullptr;
    long long length = 0;
    if (UseGZ_cls::CopyToMemory(&buffer, path, length, msMaxProjectBytes) && buffer) {
        ProjectTextBuf_cls::msnBytesExamined.fetch_add((unsigned long long)length, std::memory_order_relaxed);
        // Text never holds zero bytes; reading only up to the first one would silently drop
        // the rest, so such a file is refused as a whole.
        if (length > 1 && std::memchr(buffer, 0, (size_t)length - 1) != nullptr) {
            delete[] buffer;
            wxLogWarning(_("Not a project text (it holds zero bytes): %s\n"), path);
            if (why) *why = "not a project text (it holds zero bytes)";
            return nullptr;
        }
        return buffer;
    }
    // A first start has no configuration file yet; that is not worth a message.
    if (wxMatchWild("*Helvoran4Configure.txt", path) && !wxFileName::Exists(path)) return nullptr;
    const wxString reason = ReadReason(path);
    wxLogMessage("Read Configure Fails %s", path);
    wxLogWarning("\n%s: %s\n", path, reason);  // ends the line above too
    if (why) *why = reason;
    return nullptr;
}

bool ProjectReader_cls::HasProjectLine(const unsigned char* text, wxString* why)
{
    if (!text) return false;
    const char* p = (const char*)text;
    size_t number = 0, firstNumber = 0;
    const char* first = nullptr;  // the first line that is neither a comment nor empty
    unsigned long long looked = 0;
    bool found = false, inComment = false;
    while (*p) {
        ++number;
        const char* end = std::strchr(p, '\n');
        const size_t n = end ? (size_t)(end - p) : std::strlen(p);
        looked += n + 1;
        const std::string_view line(p, n);
        // Comments as the reader skips them.
        bool comment = inComment || line.compare(0, 2, "--") == 0;
        if (inComment)
            inComment = line.find("*/") == std::string_view::npos;
        else if (!comment && line.compare(0, 2, "/*") == 0)
            comment = inComment = true;
        if (!comment && line.find("::") != std::string_view::npos) {
            found = true;
            break;
        }
        if (!first && !comment && line.find_first_not_of(" \t\r") != std::string_view::npos) {
            first = p;
            firstNumber = number;
        }
        if (!end) break;
        p = end + 1;
    }
    ProjectTextBuf_cls::msnBytesExamined.fetch_add(looked, std::memory_order_relaxed);
    if (found || !why) return found;
    if (number == 0)
        *why = _("the file is empty");
    else if (!first)
        *why = _("it holds only comments and empty lines, no project line");
    else
        *why = wxString::Format(_("it holds no project line (a tag, \"::\" and what follows, as \"TimeCtrl::SetFrameCurrent::12\"); "
                                  "line %llu, the first that is not a comment, begins: %s"),
                                (unsigned long long)firstNumber, LineHead((const unsigned char*)first));
    return false;
}

int ProjectReader_cls::ReadProject(unsigned char* text, bool flag)
{
    return ReadProject(text, flag, nullptr);
}

int ProjectReader_cls::ReadProject(unsigned char* text, bool flag, const std::function<void()>& beforeRead, wxString* why)
{
    (void)flag;
    if (!text) return 0;
    try {
        return ReadProjectText(text, beforeRead, why);
    } catch (const std::bad_alloc&) {
        wxLogWarning(_("Not enough memory to read the project text; reading stopped.\n"));
        if (why) *why = "not enough memory to read the project text";
        return 0;
    }
}

const unsigned char* ProjectReader_cls::FindOverlongLine(const unsigned char* text, size_t& number)
{
    // The end is found once: measured from every line, a text of many short lines would be
    // read again for each of them.
    const char* p = (const char*)text;
    const char* const end = p + std::strlen(p);
    unsigned long long looked = (unsigned long long)(end - p);
    const unsigned char* found = nullptr;
    for (number = 1;; ++number) {
        // Searched only as far as the cap: a line found longer is not measured to its end.
        const size_t room = std::min((size_t)(end - p), msnMaxLineBytes + 1);
        const char* nl = (const char*)std::memchr(p, '\n', room);
        looked += nl ? (unsigned long long)(nl - p + 1) : room;
        if (!nl) {
            if (room > msnMaxLineBytes) found = (const unsigned char*)p;
            break;
        }
        p = nl + 1;
    }
    ProjectTextBuf_cls::msnBytesExamined.fetch_add(looked, std::memory_order_relaxed);
    return found;
}

// The first line that is not UTF-8 (a text the locale cannot read is tried as such) and its
// number from 1; null when every line is.
static const char* FirstLineNotUTF8(const char* text, size_t& number)
{
    for (number = 1;; ++number) {
        const char* end = std::strchr(text, '\n');
        const size_t n = end ? (size_t)(end - text) : std::strlen(text);
        if (n > 0 && wxString::FromUTF8(text, n).empty()) return text;
        if (!end) return nullptr;
        text = end + 1;
    }
}

int ProjectReader_cls::ReadProjectText(unsigned char* text, const std::function<void()>& beforeRead, wxString* why)
{
    // The bytes stay until the last line is read: they are decoded a block at a time.
    std::unique_ptr<unsigned char[]> bytes(text);
    size_t number = 0;
    if (const unsigned char* line = FindOverlongLine(bytes.get(), number)) {
        wxLogWarning(_("Line %llu of the project text is longer than any setting can hold (more than %llu "
                       "bytes); nothing was read. It begins: %s\n"),
                     (unsigned long long)number, (unsigned long long)msnMaxLineBytes, LineHead(line));
        if (why)
            *why = wxString::Format(_("line %llu is longer than any setting can hold (more than %llu bytes); it begins: %s"),
                                    (unsigned long long)number, (unsigned long long)msnMaxLineBytes, LineHead(line));
        return 0;
    }
    ProjectTextBuf_cls buffer((const char*)bytes.get());
    if (!buffer.Open()) {
        wxString where;
        if (const char* bad = FirstLineNotUTF8((const char*)bytes.get(), number))
            where = wxString::Format(_(" Line %llu is the first that is not; it begins: %s"), (unsigned long long)number,
                                     LineHead((const unsigned char*)bad));
        wxLogWarning("%s\n", _("The project text is not valid in the current encoding; nothing was read.") + where);
        if (why) *why = _("the text is not valid in the current encoding.") + where;
        return 0;
    }
    // Panels that rebuild on a notice rebuild once, for the state the read ends in: what the
    // caller clears first and every object read are selected, deleted or renamed on the way.
    NoticeBatch_cls batch;
    if (beforeRead) beforeRead();
    // The receivers read further lines of a block from the same stream, and some look ahead
    // and go back.
    std::wistream stream(&buffer);
    std::wstring line;
    bool inComment = false;
    while (std::getline(stream, line)) {
        if (inComment) {
            if (line.find(L"*/") != std::wstring::npos) inComment = false;
            continue;
        }
        if (line.compare(0, 2, L"--") == 0) continue;
        if (line.compare(0, 2, L"/*") == 0) {
            inComment = true;
            continue;
        }
        wxString rest(line);
        wxString tag = PopStrItemFromStrLine(rest, "::");
        ProjectReader_cls* reader = GetPCProjectReader();
        (reader ? reader : this)->ReadStrCommand(stream, tag, rest);
    }
    if (buffer.IsFailed()) wxLogWarning(_("Not enough memory to read the project text; reading stopped.\n"));
    return 1;
}

int ProjectReader_cls::SaveProject(wxString path, int flag, wxString* why)
{
    (void)flag;
    int result = WriteStrToFile(path, GetStrProject(), why);
    // Kept on purpose: the busy cursor stays up a moment after a save, so that even a quick
    // save shows that it happened.
    if (result) wxMilliSleep(500);
    return result;
}

int ProjectReader_cls::WriteStrToFile(wxString path, const wxString& text, wxString* why)
{
    wxCharBuffer bytes = text.mb_str(*wxConvFileName);
    if (!bytes.data() || (bytes.length() == 0 && !text.empty())) {
        wxLogWarning(_("The project text cannot be written in the file-name encoding: %s\n"), path);
        if (why) *why = "the text cannot be written in the file-name encoding";
        return 0;
    }
    return SaveFile_cls::Replace(path, [&](int fd) { return SaveFile_cls::WriteAll(fd, bytes.data(), bytes.length()); }, why);
}
